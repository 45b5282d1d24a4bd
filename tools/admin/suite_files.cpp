#include "suite_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "admin_error.h"

namespace fs = std::filesystem;

namespace {

fs::path ToolFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : exe.parent_path();
}

bool HoldsScripts(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "main.sql", error) && fs::is_regular_file(folder / "manual.sql", error);
}

}  // namespace

std::string FindSqlFolder() {
  std::vector<fs::path> candidates;
  if (const char* source = std::getenv("KES_SOURCE_DIR"); source && *source)
    candidates.push_back(fs::path(source) / "sql");
  const fs::path tool = ToolFolder();
  candidates.push_back(tool / ".." / "sql");
  candidates.push_back(tool / ".." / ".." / "sql");
  candidates.push_back(tool / ".." / "share" / "kestroda" / "sql");
  for (const fs::path& candidate : candidates)
    if (HoldsScripts(candidate)) return fs::weakly_canonical(candidate).string();
  std::string tried;
  for (const fs::path& candidate : candidates) tried += "\n  " + candidate.lexically_normal().string();
  throw AdminError("Não encontrei os scripts main.sql e manual.sql. Procurei em:" + tried +
                   "\nIndique a pasta do código-fonte com KES_SOURCE_DIR.");
}

std::string ReadWholeTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AdminError("Não foi possível ler o arquivo " + path + ".");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteWholeTextFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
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

void CreateDatabaseFromScript(Connection& connection, const std::string& realPath,
                              const std::string& scriptPath) {
  const std::string script = ReadWholeTextFile(scriptPath);
  connection.createDatabase(LocalDatabase(realPath));
  connection.executeScript(script);
}
