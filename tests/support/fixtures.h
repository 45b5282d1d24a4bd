#pragma once
// Fixtures the tests share: a temporary suite folder and fresh embedded databases built
// from sql/*.sql. Real files and a real Firebird engine, never a mock.
#include <QStringList>

#include <string>
#include <vector>
#include "db/connection.h"
#include "platform/suite_paths.h"
#include "support/recording_sink.h"

// A new folder under /tmp that becomes the suite folder for the test: folder() hands it to
// the objects under test, KESTRODA_HOME names it to a program started as the program starts,
// and the general error handler logs there. FIREBIRD_LOCK points to a test lock folder, so
// tests never need the machine's one.
// Removed with everything in it when the object goes.
class TempSuite {
 public:
  TempSuite();
  ~TempSuite();
  TempSuite(const TempSuite&) = delete;
  TempSuite& operator=(const TempSuite&) = delete;

  const std::string& path() const { return path_; }
  SuiteFolder folder() const { return SuiteFolder(path_); }
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }
  void write(const std::string& relative, const std::string& content) const;
  std::string read(const std::string& relative) const;

  // Creates dados/kestroda.bd from sql/main.sql; the parameters reach it with the
  // embedded engine (":C:\kestroda\dados\kestroda.bd").
  ConnectParams createMainDatabase() const;
  // Creates TUTORIAL.BD from sql/manual.sql ("C:\KESTRODA\TUTORIAL.BD").
  ConnectParams createManualDatabase() const;

 private:
  std::string path_;
};

// The first row of a SELECT on the connection (empty when there is none).
std::vector<Value> FirstRow(Connection& connection, const std::string& sql, const std::vector<Value>& params = {});
// Runs one statement on its own connection (setting up rows for a test).
void ExecSql(const ConnectParams& params, const std::string& sql);
// Runs the statements in order on one connection of their own, each committed.
void ExecSqlAll(const ConnectParams& params, const std::vector<std::string>& statements);
// Every row of a SELECT read on its own connection, each column as text: texts in
// UTF-8, numbers as plain decimals, null as "<null>".
std::vector<QStringList> QueryRows(const ConnectParams& params, const std::string& sql);

// A file of the source tree ("sql/main.sql").
std::string SourceFile(const std::string& relative);
std::string ReadWholeFile(const std::string& path);
