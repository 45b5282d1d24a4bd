/*
 * Maps the suite's Windows paths onto a real folder and provides small file checks. A SuiteFolder
 * holds the folder without trailing slashes, taken from KESTRODA_HOME or from the running
 * program's own folder.
 */
#include "platform/suite_paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ExecutableFolder() {
  char buf[4096];
  // One byte is held back because readlink writes no terminator; the length it returns builds the
  // string.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string exe(buf, static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return exe.substr(0, slash);
}


std::string Slashes(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

SuiteFolder::SuiteFolder(std::string path) : path_(WithoutTrailingSlash(std::move(path))) {}

SuiteFolder SuiteFolder::FromEnvironment() {
  const char* home = std::getenv("KESTRODA_HOME");
  return SuiteFolder(home && *home ? std::string(home) : ExecutableFolder());
}

std::string SuiteFolder::map(std::string_view path) const {
  static constexpr std::string_view kSuite = "c:/kestroda";
  bool inSuite = path.size() >= kSuite.size();
  for (std::size_t i = 0; inSuite && i < kSuite.size(); ++i) {
    const char c = path[i] == '\\' ? '/' : Lower(path[i]);
    inSuite = c == kSuite[i];
  }
  // The prefix counts only if the path ends there or a separator follows: "c:\kestrodax\a" stays
  // outside and becomes "c:/kestrodax/a".
  if (inSuite && path.size() > kSuite.size())
    inSuite = path[kSuite.size()] == '\\' || path[kSuite.size()] == '/';
  if (!inSuite) return Slashes(path);

  const std::string_view rest =
      path.size() > kSuite.size() ? path.substr(kSuite.size() + 1) : std::string_view{};
  // Example: with folder /opt/k, both "c:\kestroda" and "C:\Kestroda\" give /opt/k, and
  // "c:\kestroda\Tutorial.ini" gives /opt/k/Tutorial.ini.
  if (rest.empty()) return path_;
  // A root folder gives "/Tutorial.ini" rather than a double slash.
  return (path_ == "/" ? "" : path_) + "/" + Slashes(rest);
}

bool FileExists(const std::string& realPath) {
  struct stat st {};
  // stat follows links, so a link to a file counts as an existing file.
  return stat(realPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::string& realPath) { return unlink(realPath.c_str()) == 0; }
