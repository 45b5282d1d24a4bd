// Start-up: from starting a process until the login panel is on screen (offscreen), the
// process taking the steps of the program's own start-up (the application object, the
// message boxes, KESTRODA.INI, the objects of Program, the connection, the main window shown
// and its activation: the locations, the components, the units and the whole loss list
// read). Beside it, the engine alone: a process that reads KESTRODA.INI, connects and
// fetches the activation's SELECTs through the plain driver, no screen. Each process is
// this program started again with "program" or "engine"; it prints the moment it was ready
// (the monotonic clock, which every process shares) and its resident memory. Median of 7
// rounds after one warm-up. Prints each figure as bench/figure.h does.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/connect_data_module.h"
#include "app/suite_settings.h"
#include "store/data_module.h"
#include "figure.h"
#include "ui/losses/login_panel.h"
#include "ui/losses/main_window.h"
#include "ui/program.h"
#include "ui/widgets/qt_message_sink.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

int Ready() {
  const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  std::printf("ready %lld %ld\n", ns, ResidentKb());
  std::fflush(stdout);
  return 0;
}

// The program's start-up until the login panel has been shown and painted.
int StartProgram(char* programName) {
  int toolkitArgc = 1;
  char* toolkitArgv[] = {programName, nullptr};
  KestrodaApplication application(toolkitArgc, toolkitArgv);
  InstallQtErrorHandling();
  const SuiteFolder suite = SuiteFolder::FromEnvironment();
  std::optional<SuiteSettings> settings = LoadSuiteSettings(suite);
  if (!settings) return 1;
  Program program(suite, std::move(*settings));
  if (!ConnectDataModule(program.dataModule(), program.settings())) return 1;
  MainWindow& window = program.window();
  window.show();
  while (!window.loginPanel->isVisible()) QApplication::processEvents();
  QApplication::processEvents();  // painted
  return Ready();
}

// The engine's part of the same start-up: connect and fetch what the activation reads.
int StartEngine() {
  const SuiteFolder suite = SuiteFolder::FromEnvironment();
  std::optional<SuiteSettings> settings = LoadSuiteSettings(suite);
  if (!settings) return 1;
  DataModule dm{suite};
  if (!ConnectDataModule(dm, *settings)) return 1;
  Connection& connection = dm.stockDb.connection();
  for (const CachedDataSet* select :
       {&dm.locations.list(), &dm.components.record(), &dm.units.list(), &dm.losses.list()}) {
    Transaction transaction(connection);
    Statement statement(connection, transaction, select->commandText());
    statement.open();
    std::vector<Value> row;
    while (statement.fetch(row)) {
    }
    statement.close();
    transaction.commit();
  }
  return Ready();
}

struct Start {
  double ms = 0;
  double residentMb = 0;
};

// Starts this program with `mode` and waits for its "ready" line (at most 120 s).
std::optional<Start> TimeStart(const char* self, const char* mode) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* args[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
  pid_t child = 0;
  const auto start = Clock::now();
  const int failed = posix_spawn(&child, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  pollfd readable{out[0], POLLIN, 0};
  char buffer[256];
  while (text.find('\n') == std::string::npos && poll(&readable, 1, 120000) > 0) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
  }
  close(out[0]);
  long long readyNs = 0;
  long residentKb = 0;
  const bool ready = std::sscanf(text.c_str(), "ready %lld %ld", &readyNs, &residentKb) == 2;
  if (!ready) kill(child, SIGKILL);  // a start that hangs (a message box nobody closes)
  int status = 0;
  waitpid(child, &status, 0);
  if (!ready) return std::nullopt;
  const double ms =
      (readyNs - std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()) / 1e6;
  return Start{ms, residentKb / 1024.0};
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "program") return StartProgram(argv[0]);
  if (mode == "engine") return StartEngine();

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string self = "/proc/self/exe";
  char path[4096];
  const ssize_t length = readlink(self.c_str(), path, sizeof path - 1);
  if (length <= 0) return 1;
  path[length] = '\0';

  const int runs = 7;
  std::vector<double> programMs, engineMs, programMb, engineMb;
  for (int round = 0; round <= runs; ++round) {
    const std::optional<Start> program = TimeStart(path, "program");
    const std::optional<Start> engine = TimeStart(path, "engine");
    if (!program || !engine) {
      std::fprintf(stderr, "bench_startup: a start did not reach its end (%s)\n", program ? "engine" : "program");
      return 1;
    }
    if (round == 0) continue;  // warm-up: the files into the page cache
    programMs.push_back(program->ms);
    programMb.push_back(program->residentMb);
    engineMs.push_back(engine->ms);
    engineMb.push_back(engine->residentMb);
  }

  bench::Figure("startup_to_login_ms", Median(programMs), "ms", 0)
      .below(2000)
      .anchor("engine alone (process, connect, the same SELECTs) " + bench::Format(Median(engineMs), 0, "ms"))
      .print();
  bench::Figure("startup_rss_mb", Median(programMb), "MB")
      .anchor("engine-alone process " + bench::Format(Median(engineMb), 1, "MB"))
      .print();
  return 0;
}
