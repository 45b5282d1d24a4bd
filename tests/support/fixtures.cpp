/*
 * Builds the test environment on real files and a real engine. TempSuite makes a fresh folder and
 * points KESTRODA_HOME and the error log at it, plus FIREBIRD_LOCK when that is unset. Its
 * destructor undoes the first two and deletes the folder. Databases are copied from a file the
 * build prepared or, failing that, created and filled from the SQL script. ExecSql, ExecSqlAll and
 * QueryRows each open a Connection of their own for one call, while FirstRow works on the caller's
 * connection.
 */
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include "platform/error_handler.h"
#include "platform/text.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Joins with "/", so "sql/main.sql" becomes the source directory followed by "/sql/main.sql".
std::string SourceFile(const std::string& relative) { return std::string(KES_SOURCE_DIR) + "/" + relative; }

std::string ReadWholeFile(const std::string& path) {
  // Binary mode returns the bytes unchanged, with no line-ending translation, so CP1252 text and
  // scripts come back exactly as stored.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TempSuite::TempSuite() {
  QTemporaryDir dir(QDir::tempPath() + "/kestroda-test-XXXXXX");
  // The QTemporaryDir object dies at the end of the constructor, so auto-removal is turned off and
  // the destructor removes the folder instead.
  dir.setAutoRemove(false);
  if (!dir.isValid()) throw std::runtime_error("cannot create a temporary suite folder");
  path_ = dir.path().toStdString();
  QDir(QString::fromStdString(path_)).mkpath("dados");
  qputenv("KESTRODA_HOME", QByteArray::fromStdString(path_));
  const SuiteFolder suite = folder();
  SetErrorLogFolder(&suite);
  // The engine reads its lock folder once per process: one folder per test program, so a
  // test program stopped in a debugger cannot hold up the others.
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
    // The process id keeps the lock folders of test programs running at the same time apart, for
    // example kestroda-test-lock/4242.
    const QString lock = QDir::tempPath() + "/kestroda-test-lock/" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(lock);
    qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
  }
}

// FIREBIRD_LOCK is left set, because the engine has already read it for this process.
TempSuite::~TempSuite() {
  qunsetenv("KESTRODA_HOME");
  SetErrorLogFolder(nullptr);
  QDir(QString::fromStdString(path_)).removeRecursively();
}

void TempSuite::write(const std::string& relative, const std::string& content) const {
  // Truncation replaces any earlier content, so repeated writes leave only the last text.
  std::ofstream out(file(relative), std::ios::binary | std::ios::trunc);
  out << content;
}

std::string TempSuite::read(const std::string& relative) const { return ReadWholeFile(file(relative)); }

namespace {

ConnectParams Params(const std::string& database) {
  ConnectParams params;
  params.database = database;
  params.user = "SYSDBA";
  params.password = "tamberlot";
  return params;
}

// A copy of the database the build made once from the script (tests/template); made from
// the script itself when the build has none (a test program built alone).
ConnectParams CreateFrom(const std::string& suite, const std::string& database, const std::string& script,
                         const std::string& made) {
  ConnectParams params = Params(database);
  params.suiteFolder = suite;
  // The prebuilt file sits under the build tree, for example test-databases/main.fdb.
  const std::filesystem::path source = std::filesystem::path(KES_BINARY_DIR) / "test-databases" / made;
  const std::filesystem::path target = ResolveDatabase(database, suite).path;
  std::error_code error;
  // The error_code overload makes a missing source return false instead of throwing, which selects
  // the script path below.
  if (std::filesystem::is_regular_file(source, error)) {
    // With default options, copy_file fails when the target already exists, so calling this twice
    // in one suite throws.
    std::filesystem::copy_file(source, target, error);
    if (error) throw std::runtime_error("cannot copy " + source.string() + " to " + target.string() + ": " + error.message());
    return params;
  }
  // Builds the database from the script instead, which is slower but needs nothing from the build.
  Connection connection;
  connection.createDatabase(params);
  connection.executeScript(ReadWholeFile(SourceFile(script)));
  connection.disconnect();
  return params;
}

}  // namespace

ConnectParams TempSuite::createMainDatabase() const {
  return CreateFrom(path_, ":C:\\kestroda\\dados\\kestroda.bd", "sql/main.sql", "main.fdb");
}

ConnectParams TempSuite::createManualDatabase() const {
  return CreateFrom(path_, "C:\\KESTRODA\\TUTORIAL.BD", "sql/manual.sql", "manual.fdb");
}

void ExecSql(const ConnectParams& params, const std::string& sql) {
  Connection connection;
  connection.connect(params);
  connection.executeDirect(sql);
}

void ExecSqlAll(const ConnectParams& params, const std::vector<std::string>& statements) {
  Connection connection;
  connection.connect(params);
  for (const std::string& sql : statements) connection.executeDirect(sql);
}

std::vector<QStringList> QueryRows(const ConnectParams& params, const std::string& sql) {
  Connection connection;
  connection.connect(params);
  Transaction transaction(connection);
  Statement statement(connection, transaction, sql);
  statement.open();
  std::vector<QStringList> rows;
  std::vector<Value> row;
  while (statement.fetch(row)) {
    QStringList texts;
    for (const Value& value : row)
      texts << (value.isNull()                ? QString("<null>")
                : value.kind == Value::Text ? QString::fromStdString(Cp1252ToUtf8(value.bytes))
                                            : QString::number(value.toDouble()));
    rows.push_back(texts);
  }
  return rows;
}

std::vector<Value> FirstRow(Connection& connection, const std::string& sql, const std::vector<Value>& params) {
  Transaction transaction(connection);
  Statement statement(connection, transaction, sql);
  statement.open(params);
  std::vector<Value> row;
  // Clearing the row guarantees an empty vector when the SELECT found nothing, whatever fetch left
  // in it.
  if (!statement.fetch(row)) row.clear();
  return row;
}
