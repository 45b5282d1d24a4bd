#pragma once
// Where a suite folder keeps its files, and making its databases.
#include <string>
#include <string_view>
#include "db/connection.h"

// Writes the bytes as they are (no line-end translation).
void WriteWholeTextFile(const std::string& path, const std::string& bytes);

// The suite folder as an absolute path without a trailing slash.
std::string AbsoluteFolder(const std::string& folder);
std::string SuiteIniPath(const std::string& suite);       // <suite>/KESTRODA.INI
std::string MainDatabasePath(const std::string& suite);   // <suite>/dados/kestroda.bd
std::string ManualDatabasePath(const std::string& suite); // <suite>/TUTORIAL.BD

// Parameters that reach a local database file with the embedded engine, whatever
// characters its path holds (the leading colon keeps a colon in the path from being
// taken for a host).
ConnectParams LocalDatabase(const std::string& realPath);
// Creates the database file with forced writes on and runs the script (its text) on it; the
// connection stays attached.
void CreateDatabaseFromScript(Connection& connection, const std::string& realPath, std::string_view script);
