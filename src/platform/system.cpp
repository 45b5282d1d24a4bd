#include "platform/system.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/text.h"

namespace {

// GetUserNameA's buffer holds 50 bytes with the final zero.
constexpr std::size_t kUserNameBuffer = 50;

std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
}

bool IsShellScript(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[2] = {};
  const bool script = std::fread(head, 1, 2, f) == 2 && head[0] == '#' && head[1] == '!';
  std::fclose(f);
  return script;
}

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Runs in the grandchild, after fork: only async-signal-safe calls.
[[noreturn]] void ExecGrandchild(char* const* direct, char* const* viaShell, int errorPipe) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &dfl, nullptr);
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0 && devNull != STDIN_FILENO) {
    dup2(devNull, STDIN_FILENO);
    close(devNull);
  }
  // Database sockets and files of this process are none of the new program's business.
#ifdef CLOSE_RANGE_CLOEXEC
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
  if (direct) execv(direct[0], direct);
  // Not executable, or a script without an interpreter line the kernel accepts.
  if (viaShell && (!direct || errno == ENOEXEC || errno == EACCES)) execv(viaShell[0], viaShell);
  const int error = errno;
  WriteAll(errorPipe, &error, sizeof error);
  _exit(127);
}

}  // namespace

std::string LogOnUserName() {
  std::string name;
  std::vector<char> buf(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buf.data(), buf.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name) {
    name = found->pw_name;
  } else if (const char* user = std::getenv("USER"); user && *user) {
    name = user;
  } else if (const char* logname = std::getenv("LOGNAME"); logname && *logname) {
    name = logname;
  }
  name = Utf8ToCp1252(name);
  if (name.size() >= kUserNameBuffer) return {};
  return name;
}

bool StartDetached(const std::string& program, const std::string& argument) {
  if (program.empty()) return false;
  std::string programCopy = program, argumentCopy = argument, shell = "/bin/sh";
  char* direct[] = {programCopy.data(), argumentCopy.data(), nullptr};
  char* viaShell[] = {shell.data(), programCopy.data(), argumentCopy.data(), nullptr};
  const bool executable = access(program.c_str(), X_OK) == 0;
  const bool script = IsShellScript(program);
  if (!executable && !script) return false;

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    // The middle process: a new session, one more fork, and out, so the new program is
    // adopted by init and never becomes our zombie.
    close(fds[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      const int error = errno;
      WriteAll(fds[1], &error, sizeof error);
      _exit(1);
    }
    if (grandchild > 0) _exit(0);
    ExecGrandchild(executable ? direct : nullptr, script ? viaShell : nullptr, fds[1]);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec; an error number arrives otherwise.
  int error = 0;
  ssize_t n;
  do {
    n = read(fds[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  close(fds[0]);
  return n == 0;
}

void Beep() {
  if (BeepHandler()) {
    BeepHandler()();
    return;
  }
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

void SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }
