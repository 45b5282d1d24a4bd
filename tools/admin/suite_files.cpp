/*
 * Fixes where a suite folder keeps its files, writes whole files, and creates suite databases
 * through connection parameters that name a local file.
 */
#include "suite_files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "admin_error.h"

namespace fs = std::filesystem;

void WriteWholeTextFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  // The stream is closed before the check so that a failure while flushing buffered bytes is also
  // caught.
  if (!out) throw AdminError("Não foi possível gravar o arquivo " + path + ".");
}

std::string AbsoluteFolder(const std::string& folder) {
  std::string path = fs::absolute(fs::path(folder)).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string SuiteIniPath(const std::string& suite) { return suite + "/KESTRODA.INI"; }
std::string MainDatabasePath(const std::string& suite) { return suite + "/dados/kestroda.bd"; }
std::string ManualDatabasePath(const std::string& suite) { return suite + "/TUTORIAL.BD"; }

ConnectParams LocalDatabase(const std::string& realPath) {
  ConnectParams params;
  params.database = ":" + realPath;
  params.user = "SYSDBA";
  params.password = "tamberlot";
  return params;
}

void CreateDatabaseFromScript(Connection& connection, const std::string& realPath, std::string_view script) {
  ConnectParams params = LocalDatabase(realPath);
  // With forced writes set, the database file starts with them turned on.
  params.forcedWrites = true;  // asked for, not left to the engine's default
  connection.createDatabase(params);
  connection.executeScript(std::string(script));
}
