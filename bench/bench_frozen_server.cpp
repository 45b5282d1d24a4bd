// How long a workstation waits on a server that stops answering (frozen, not closed): the
// attach at start-up and a re-read of the loss list on a connection already open. The
// script bench/frozen_server.sh freezes the private server (SIGSTOP) around this program;
// it prints "frozen_<what>_s" as bench/figure.h does, with the outcome (the error the
// workstation was given). The limits: an attach waits at most 10 s; a re-read, a request
// of 20 s and one more attach. Run by bench/run.sh, not by the tests.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/data_module.h"
#include "db/db_error.h"
#include "platform/text.h"
#include "support/headless_workstation.h"
#include "figure.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <typename Body>
void Measure(const char* what, double limitSeconds, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  std::string outcome = "ok";
  try {
    body();
  } catch (const std::exception& error) {
    outcome = Cp1252ToUtf8(std::string(error.what()).substr(0, 60));
    for (char& c : outcome)
      if (c == '\r' || c == '\n') c = ' ';
  }
  bench::Figure(std::string("frozen_") + what + "_s", Seconds(start), "s")
      .below(limitSeconds + 1)
      .targetNote("(wait limit + 1 s)")
      .note("(" + outcome + ")")
      .print();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: bench_frozen_server ENDERECO (attach|reread)\n");
    return 2;
  }
  const std::string database = std::string(argv[1]) + ":C:\\kestroda\\dados\\kestroda.bd";
  const std::string what = argv[2];
  HeadlessWorkstation station(SuiteFolder::FromEnvironment());
  DataModule& dm = station.workstation.data;
  dm.stockDb.setParam("DataBase", database);
  if (what == "attach") {
    Measure("attach", 10, [&] { dm.stockDb.open(); });
    return 0;
  }
  dm.stockDb.open();
  dm.losses.list().open();
  std::printf("ready\n");
  std::fflush(stdout);
  // The script freezes the server once it reads "ready", then sends a line.
  char line[8];
  if (!std::fgets(line, sizeof line, stdin)) return 1;
  Measure("reread", 30, [&] {
    dm.losses.list().close();
    dm.losses.list().open();
  });
  return 0;
}
