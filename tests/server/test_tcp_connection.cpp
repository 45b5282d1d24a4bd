// Workstations over TCP: the private Firebird server that test.sh starts
// (scripts/start-server.sh) serves the suite database under the program's Windows path.
// KES_SERVER_ADDRESS is the server ("127.0.0.1/3053"), KES_SERVER_SUITE the suite folder
// whose dados/kestroda.bd it serves.
#include <QtTest>

#include <QFileInfo>

#include "db/connection.h"
#include "db/db_error.h"
#include "platform/text.h"
#include "support/fixtures.h"

namespace {

// What the program sends after the server address, in both spellings it uses.
const char kUpperPath[] = "C:\\kestroda\\dados\\kestroda.bd";
// Each test connects with one spelling or the other, and the served file must be the same for
// both; the data rows below use one as writer and the other as reader.
const char kLowerPath[] = "c:\\kestroda\\dados\\kestroda.bd";


// Takes the highest CODIGO plus one; on an empty table max() gives NULL, so the first code is 1.
int64_t NextLossCode(Connection& connection) {
  const std::vector<Value> row = FirstRow(connection, "select max(CODIGO) from PERDAS");
  return row.empty() || row[0].isNull() ? 1 : row[0].number + 1;
}

}  // namespace

class TcpConnectionTest : public QObject {
  Q_OBJECT

 private:
  std::string address_;
  std::string suite_;

  ConnectParams params(const std::string& path, const std::string& password = "tamberlot") const {
    ConnectParams p;
    p.database = address_ + ":" + path;
    p.user = "sysdba";
    p.password = password;
    return p;
  }

 private slots:
  void initTestCase();
  void aliasServesTheSuiteFile();
  void committedRowReachesAnotherWorkstation_data();
  void committedRowReachesAnotherWorkstation();
  void uncommittedRowStaysPrivate();
  void wrongPasswordIsRefused();
};

void TcpConnectionTest::initTestCase() {
  address_ = qEnvironmentVariable("KES_SERVER_ADDRESS").toStdString();
  suite_ = qEnvironmentVariable("KES_SERVER_SUITE").toStdString();
  if (address_.empty() || suite_.empty())
    QSKIP("No server: start scripts/start-server.sh and set KES_SERVER_ADDRESS and KES_SERVER_SUITE");

  // A fresh suite folder gets its database through the server, by the alias path.
  if (!QFileInfo::exists(QString::fromStdString(suite_ + "/dados/kestroda.bd"))) {
    // The database is created before the schema script runs, since the script needs an open
    // database; when the file already exists, neither step runs and its data carries over.
    Connection creator;
    creator.createDatabase(params(kUpperPath));
    creator.executeScript(ReadWholeFile(SourceFile("sql/main.sql")));
  }
}

void TcpConnectionTest::aliasServesTheSuiteFile() {
  Connection connection;
  connection.connect(params(kLowerPath));
  // The server reports the file it actually opened, so this checks the path mapping rather than
  // the path sent.
  const std::vector<Value> row = FirstRow(connection, "select MON$DATABASE_NAME from MON$DATABASE");
  QCOMPARE(row.size(), std::size_t(1));
  const QString served = QFileInfo(QString::fromStdString(TrimSpaces(row[0].bytes))).canonicalFilePath();
  const QString expected = QFileInfo(QString::fromStdString(suite_ + "/dados/kestroda.bd")).canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist; without this check, two empty paths
  // would compare equal and pass.
  QVERIFY(!expected.isEmpty());
  QCOMPARE(served, expected);
}

void TcpConnectionTest::committedRowReachesAnotherWorkstation_data() {
  QTest::addColumn<QString>("writerPath");
  QTest::addColumn<QString>("readerPath");
  QTest::addColumn<QString>("station");
  // Each row has its own station, so the two runs never share an ESTACAO and CODIGO key.
  QTest::newRow("upper-case drive") << kUpperPath << kLowerPath << "T1";
  QTest::newRow("lower-case drive") << kLowerPath << kUpperPath << "T2";
}

void TcpConnectionTest::committedRowReachesAnotherWorkstation() {
  QFETCH(QString, writerPath);
  QFETCH(QString, readerPath);
  QFETCH(QString, station);
  Connection writer, reader;
  writer.connect(params(writerPath.toStdString()));
  reader.connect(params(readerPath.toStdString()));

  const int64_t code = NextLossCode(writer);
  // The comparison below is byte for byte, so the text is sent in CP1252 and the read-back bytes
  // must match that encoding exactly.
  const std::string component = Utf8ToCp1252("Óleo de amêndoas doce");
  const Value key[] = {Value::MakeText(station.toStdString()), Value::MakeInt(code)};
  writer.executeDirect(
      "insert into PERDAS (ESTACAO, CODIGO, COMPONENTE, QUANTIDADE, UNIDADE, DATA) values (?, ?, ?, ?, ?, ?)",
      {key[0], key[1], Value::MakeText(component), Value::MakeScaled(125, -1), Value::MakeText("ml"),
       Value::MakeTimestamp(DateTime{DaysFromCivil(2024, 3, 5), 0})});

  // The second workstation, on its own connection, sees the committed row byte for byte.
  const std::vector<Value> row = FirstRow(
      reader, "select COMPONENTE, QUANTIDADE, UNIDADE, DATA from PERDAS where ESTACAO = ? and CODIGO = ?",
      {key[0], key[1]});
  // The row is deleted before the checks, because a failing QCOMPARE returns at once and would
  // otherwise leave the row in the served database.
  writer.executeDirect("delete from PERDAS where ESTACAO = ? and CODIGO = ?", {key[0], key[1]});
  QCOMPARE(row.size(), std::size_t(4));
  QCOMPARE(row[0].bytes, component);
  QVERIFY(row[1] == Value::MakeScaled(125, -1));
  QCOMPARE(row[2].bytes, std::string("ml"));
  QVERIFY(row[3] == Value::MakeTimestamp(DateTime{DaysFromCivil(2024, 3, 5), 0}));
}

void TcpConnectionTest::uncommittedRowStaysPrivate() {
  Connection writer, reader;
  writer.connect(params(kUpperPath));
  reader.connect(params(kUpperPath));
  const int64_t code = NextLossCode(writer);
  const std::vector<Value> key = {Value::MakeText("T3"), Value::MakeInt(code)};
  const std::string find = "select CODIGO from PERDAS where ESTACAO = ? and CODIGO = ?";
  {
    Transaction open(writer);
    Statement insert(writer, open, "insert into PERDAS (ESTACAO, CODIGO) values (?, ?)");
    insert.execute(key);
    // The reader has its own connection, so a row inserted in the writer's open transaction is not
    // visible to it yet.
    QVERIFY(FirstRow(reader, find, key).empty());
    // Rolled back when it goes out of scope: nothing reaches the server.
  }
  // Still empty once the transaction has been destroyed, which shows the insert was never
  // committed.
  QVERIFY(FirstRow(reader, find, key).empty());
}

void TcpConnectionTest::wrongPasswordIsRefused() {
  Connection connection;
  QVERIFY_THROWS_EXCEPTION(DbError, connection.connect(params(kUpperPath, "errada")));
  // A refused login must not leave the connection marked as connected.
  QVERIFY(!connection.connected());
}

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TcpConnectionTest)
#include "test_tcp_connection.moc"
