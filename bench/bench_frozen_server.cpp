// How long a workstation waits on a server that stops answering (frozen, not closed): the
// attach at start-up and a re-read of the loss list on a connection already open. The
// script bench/frozen_server.sh freezes the private server (SIGSTOP) around this program;
// it prints "frozen_<what>_s: seconds (outcome)". Run by hand, not by the tests.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/data_module.h"
#include "db/db_error.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <typename Body>
void Measure(const char* what, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  std::string outcome = "ok";
  try {
    body();
  } catch (const std::exception& error) {
    outcome = std::string(error.what()).substr(0, 60);
    for (char& c : outcome)
      if (c == '\r' || c == '\n') c = ' ';
  }
  std::printf("frozen_%s_s: %.1f (%s)\n", what, Seconds(start), outcome.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: bench_frozen_server ENDERECO (attach|reread)\n");
    return 2;
  }
  const std::string database = std::string(argv[1]) + ":C:\\kestroda\\dados\\kestroda.bd";
  const std::string what = argv[2];
  DataModule dm;
  dm.SQLConnection1.setParam("DataBase", database);
  if (what == "attach") {
    Measure("attach", [&] { dm.SQLConnection1.open(); });
    return 0;
  }
  dm.SQLConnection1.open();
  dm.Perdas.open();
  std::printf("ready\n");
  std::fflush(stdout);
  // The script freezes the server once it reads "ready", then sends a line.
  char line[8];
  if (!std::fgets(line, sizeof line, stdin)) return 1;
  Measure("reread", [&] {
    dm.Perdas.close();
    dm.Perdas.open();
  });
  return 0;
}
