// Makes the empty database the tests copy for each test case:
//   kes_make_test_database SCRIPT.sql OUTPUT.fdb
// The database is made from the script as the tests made it before (WIN1252, dialect 3,
// SYSDBA), with forced writes off while the script runs (it is thrown away if anything
// fails) and switched on at the end, so every copy has them on, like a suite database.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "db/connection.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCRIPT.sql OUTPUT.fdb\n", argv[0]);
    return 2;
  }
  const fs::path script = argv[1];
  const fs::path output = fs::absolute(argv[2]);
  const fs::path made = output.string() + ".making";
  try {
    std::ifstream in(script, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + script.string());
    std::ostringstream text;
    text << in.rdbuf();

    fs::create_directories(output.parent_path());
    // A lock folder of the build's own: the machine's one belongs to the server's group.
    const fs::path lock = output.parent_path() / "lock";
    fs::create_directories(lock);
    setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    fs::remove(made);

    ConnectParams params;
    params.database = ":" + made.string();
    params.user = "SYSDBA";
    params.password = "tamberlot";
    params.forcedWrites = false;
    {
      Connection connection;
      connection.createDatabase(params);
      connection.executeScript(text.str());
      connection.disconnect();
    }
    params.forcedWrites = true;
    {
      Connection connection;  // the attach switches them on for good
      connection.connect(params);
      if (!ForcedWritesOn(connection)) throw std::runtime_error("forced writes stayed off");
      connection.disconnect();
    }
    fs::rename(made, output);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kes_make_test_database: %s\n", error.what());
    std::error_code ignored;
    fs::remove(made, ignored);
    return 1;
  }
  return 0;
}
