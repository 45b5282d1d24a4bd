// A quoted literal read back by the database engine gives the bytes that were quoted: no
// text can end the literal early or change the statement around it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "db/connection.h"
#include "db/db_error.h"
#include "db/sql_quote.h"
#include "platform/text.h"

namespace {

Connection* database = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string folder = std::filesystem::temp_directory_path().string() + "/kestroda-fuzz-" + std::to_string(getpid());
  std::filesystem::create_directories(folder + "/lock");
  setenv("FIREBIRD_LOCK", (folder + "/lock").c_str(), 0);
  ConnectParams params;
  params.database = ":" + folder + "/quote.fdb";
  params.password = "tamberlot";
  database = new Connection;
  database->createDatabase(params);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The engine reads a statement text up to its first NUL byte: a text holding one gives a
  // statement that ends inside its open literal, an error and never another statement.
  if (size > 4000 || text.find('\0') != std::string::npos) return 0;
  Value read;
  try {
    read = database->queryScalar("select cast(" + SqlQuote(text) + " as varchar(8000)) from RDB$DATABASE");
  } catch (const DbError& error) {
    // Bytes the engine's WIN1252 cannot hold are refused as a string, never as a statement:
    // only an error of the statement's syntax is a fault of the quoting.
    if (error.sqlCode() == -104) std::abort();
    return 0;
  }
  // An empty literal reads back empty (a CAST of '' is '' in dialect 3).
  if (read.kind != Value::Text || read.bytes != text) std::abort();
  return 0;
}
