// The Firebird driver against a fresh embedded database per test.
#include <QTemporaryDir>
#include <QtTest>

#include <firebird/Interface.h>

#include "db/connection.h"
#include "db/db_error.h"
#include "db/fb_api.h"
#include "db/sql_quote.h"
#include "support/fixtures.h"

namespace {

// Tests the Firebird driver layer against an embedded database that TempSuite creates fresh for
// most tests. It covers turning database texts into host, port and path, round trips of each
// column type, text bytes, driver errors, transactions, rows affected, SQL quoting, choosing the
// client library, single-value queries, and the handle that holds references to Firebird
// interfaces. A typical test connects a Connection to suite.createMainDatabase(), creates TIPOS
// from this text when it needs typed columns, and reads results back through FirstRow or
// queryScalar. The one test that changes the current folder restores it before checking anything.
const char* kTypesTable =
    "create table TIPOS (ID integer not null primary key, TXT varchar(300), CH char(4), "
    "SM smallint, BIG bigint, N158 numeric(15,8), N188 numeric(18,8), DBL double precision, "
    "DT date, TS timestamp, BL blob sub_type 0)";


}  // namespace

// QtTest runs the private slots as test functions, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class DriverTest : public QObject {
  Q_OBJECT

 private slots:
  void resolvesDatabaseTexts_data();
  void resolvesDatabaseTexts();
  void roundTripsEveryType_data();
  void roundTripsEveryType();
  void keepsEveryCp1252Byte();
  void readsColumnsAndNulls();
  void uniqueViolationCarriesFirebirdCode();
  void rolledBackTransactionLeavesNothing();
  void reportsRowsAffected();
  void quotesValuesForSqlText();
  void loadsTheClientLibraryOfANamedFolder();
  void loadsOnlyASoundClientLibraryOfTheSuite_data();
  void loadsOnlyASoundClientLibraryOfTheSuite();
  void readsOneValue_data();
  void readsOneValue();
  void readsOneValueInItsOwnTransaction();
  void handlesGiveUpTheirReference();
};

void DriverTest::resolvesDatabaseTexts_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("remote");
  QTest::addColumn<QString>("host");
  QTest::addColumn<QString>("port");
  QTest::addColumn<QString>("pathEnd");
  QTest::newRow("host") << "127.0.0.1:C:\\kestroda\\dados\\kestroda.bd" << true << "127.0.0.1" << "" << "C:\\kestroda\\dados\\kestroda.bd";
  QTest::newRow("host and port") << "127.0.0.1/3053:c:\\kestroda\\dados\\kestroda.bd" << true << "127.0.0.1" << "3053" << "c:\\kestroda\\dados\\kestroda.bd";
  QTest::newRow("empty host") << ":C:\\kestroda\\dados\\kestroda.bd" << false << "" << "" << "/dados/kestroda.bd";
  QTest::newRow("drive letter") << "C:\\KESTRODA\\TUTORIAL.BD" << false << "" << "" << "/TUTORIAL.BD";
  QTest::newRow("plain path") << "/tmp/x.fdb" << false << "" << "" << "/tmp/x.fdb";
}

void DriverTest::resolvesDatabaseTexts() {
  QFETCH(QString, text);
  QFETCH(bool, remote);
  QFETCH(QString, host);
  QFETCH(QString, port);
  QFETCH(QString, pathEnd);
  TempSuite suite;
  const DatabaseTarget target = ResolveDatabase(text.toStdString(), suite.path());
  QCOMPARE(target.remote, remote);
  QCOMPARE(QString::fromStdString(target.host), host);
  QCOMPARE(QString::fromStdString(target.port), port);
  // Only the end of the path is compared, because a local path starts with the temporary suite
  // folder, which changes from run to run. On failure, the message shows the resolved path.
  QVERIFY2(QString::fromStdString(target.path).endsWith(pathEnd), target.path.c_str());
  // Only local texts that name the application folder must land under the suite folder. The plain
  // "/tmp/x.fdb" is checked only by its ending.
  if (!remote && text.contains("KESTRODA", Qt::CaseInsensitive))
    QVERIFY(QString::fromStdString(target.path).startsWith(QString::fromStdString(suite.path())));
}

void DriverTest::roundTripsEveryType_data() {
  // The column is a position both in the written vector and in the select * row, which follow the
  // declaration order of TIPOS. ID, at position 0, has no row of its own.
  QTest::addColumn<int>("column");  // index into the row of TIPOS
  QTest::addColumn<QString>("name");
  // Each row: which column is checked; the values are written by the test body.
  QTest::newRow("varchar") << 1 << "TXT";
  QTest::newRow("char keeps its padding") << 2 << "CH";
  QTest::newRow("smallint") << 3 << "SM";
  QTest::newRow("bigint") << 4 << "BIG";
  QTest::newRow("numeric(15,8)") << 5 << "N158";
  QTest::newRow("numeric(18,8) large") << 6 << "N188";
  QTest::newRow("double") << 7 << "DBL";
  QTest::newRow("date") << 8 << "DT";
  QTest::newRow("timestamp") << 9 << "TS";
  QTest::newRow("blob") << 10 << "BL";
}

void DriverTest::roundTripsEveryType() {
  QFETCH(int, column);
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  connection.executeDirect(kTypesTable);

  std::string blob(70000, '\0');
  // Because 7 is odd, i*7 taken modulo 256 runs through all 256 byte values, zero included, in
  // every stretch of 256 bytes.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = char(i * 7);
  // The values sit at edges. -32768 is the smallest smallint. 9007199254740993 is 2^53+1, which no
  // double can hold exactly, so any passage through double would change it. 999999999999999999
  // with scale -8 is the largest 18-digit numeric. 2000-02-29 is a leap day.
  const std::vector<Value> written = {
      Value::MakeInt(1),
      Value::MakeText("Cloridrato de Fluoxetina"),
      Value::MakeText("ab"),
      Value::MakeInt(-32768),
      Value::MakeInt(9007199254740993LL),
      Value::MakeScaled(123456789, -8),             // 1.23456789
      Value::MakeScaled(999999999999999999LL, -8),  // 9999999999.99999999
      Value::MakeDouble(0.1),
      Value::MakeDate(DaysFromCivil(2026, 12, 12)),
      Value::MakeTimestamp(DateTime{DaysFromCivil(2000, 2, 29), TicksFromTime(23, 59, 58, 1234)}),
      Value::MakeBlob(blob),
  };
  connection.executeDirect("insert into TIPOS values (?,?,?,?,?,?,?,?,?,?,?)", written);
  const std::vector<Value> row = FirstRow(connection, "select * from TIPOS");
  QCOMPARE(row.size(), written.size());
  // CHAR(4) pads "ab" with two spaces, so the value read back differs from the one written by
  // design.
  if (column == 2) {
    QCOMPARE(row[2].bytes, std::string("ab  "));
  } else {
    QVERIFY2(row[column] == written[column], "value changed on its way through the database");
  }
  // A scaled value of 123456789 at scale -8 converts to the double 1.23456789.
  if (column == 5) QCOMPARE(row[5].toDouble(), 1.23456789);
}

void DriverTest::keepsEveryCp1252Byte() {
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  connection.executeDirect(kTypesTable);
  std::string all;
  // Every byte from 1 to 255, with zero left out, including the high half that has no ASCII
  // meaning.
  for (int b = 1; b < 256; ++b) all += char(b);
  connection.executeDirect("insert into TIPOS (ID, TXT) values (1, ?)", {Value::MakeText(all)});
  // Also through SQL text: the connection speaks WIN1252, so literal bytes arrive unchanged.
  connection.executeDirect("insert into TIPOS (ID, TXT) values (2, " + SqlQuote("A\347\343o, \377 e \200") + ")");
  QCOMPARE(FirstRow(connection, "select TXT from TIPOS where ID = 1")[0].bytes, all);
  QCOMPARE(FirstRow(connection, "select TXT from TIPOS where ID = 2")[0].bytes, std::string("A\347\343o, \377 e \200"));
  // Search by a parameter with high bytes finds the row.
  QCOMPARE(FirstRow(connection, "select ID from TIPOS where TXT = ?", {Value::MakeText(all)})[0].number, 1);
}

void DriverTest::readsColumnsAndNulls() {
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  connection.executeDirect(kTypesTable);
  connection.executeDirect("insert into TIPOS (ID) values (?)", {Value::MakeInt(5)});
  // Binding a null Value sets TXT to null. N158, DT and BL were never written, so every column
  // after ID reads as null.
  connection.executeDirect("update TIPOS set TXT = ? where ID = 5", {Value::MakeNull()});
  Transaction t(connection);
  Statement s(connection, t, "select ID, TXT, N158, DT, BL from TIPOS");
  const auto& columns = s.columns();
  QCOMPARE(columns.size(), std::size_t(5));
  QCOMPARE(columns[1].name, std::string("TXT"));
  QCOMPARE(int(columns[1].type), int(Column::Text));
  QCOMPARE(columns[1].width, 300u);
  QCOMPARE(int(columns[2].type), int(Column::Integer));
  QCOMPARE(columns[2].scale, -8);
  QCOMPARE(int(columns[3].type), int(Column::Date));
  QCOMPARE(int(columns[4].type), int(Column::Blob));
  // ID is declared not null primary key, so its column reports that it cannot be null.
  QVERIFY(!columns[0].nullable);
  s.open();
  std::vector<Value> row;
  QVERIFY(s.fetch(row));
  QCOMPARE(row[0].number, 5);
  for (int i = 1; i < 5; ++i) QVERIFY(row[i].isNull());
  // The table holds one row, so the second fetch returns false.
  QVERIFY(!s.fetch(row));
}

void DriverTest::uniqueViolationCarriesFirebirdCode() {
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  connection.executeDirect(kTypesTable);
  connection.executeDirect("insert into TIPOS (ID) values (1)");
  // The second insert of ID 1 must throw. Reaching QFAIL means the driver accepted the duplicate.
  try {
    connection.executeDirect("insert into TIPOS (ID) values (1)");
    QFAIL("the duplicate key was accepted");
  } catch (const DbError& e) {
    // The error carries the Firebird status code, SQLSTATE 23000, and server text that mentions
    // either the primary key or uniqueness.
    QVERIFY(e.hasCode(isc_unique_key_violation));
    QCOMPARE(e.sqlState(), std::string("23000"));
    QVERIFY(std::string(e.what()).find("PRIMARY") != std::string::npos ||
            std::string(e.what()).find("unique") != std::string::npos);
    QCOMPARE(e.className(), std::string("DbError"));
  }
  // The failed statement's transaction is gone; the connection goes on working.
  QCOMPARE(FirstRow(connection, "select count(*) from TIPOS")[0].number, 1);
}

// Changes are discarded in two ways: by destroying the Transaction without a commit, and by an
// explicit rollback. TABLAB comes with the main database, and after both it must be empty.
void DriverTest::rolledBackTransactionLeavesNothing() {
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  {
    Transaction t(connection);
    Statement s(connection, t, "insert into TABLAB (LABORATORIO) values (?)");
    s.execute({Value::MakeText("Manipula\347\343o")});
    // no commit: leaving the scope rolls back
  }
  {
    Transaction t(connection);
    Statement s(connection, t, "insert into TABLAB (LABORATORIO) values (?)");
    s.execute({Value::MakeText("Almoxarifado")});
    t.rollback();
  }
  QCOMPARE(FirstRow(connection, "select count(*) from TABLAB")[0].number, 0);
}

void DriverTest::reportsRowsAffected() {
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  for (const char* lab : {"A", "B", "C"})
    connection.executeDirect("insert into TABLAB (LABORATORIO) values (?)", {Value::MakeText(lab)});
  // Of the rows A, B and C, the first delete removes A and C and returns 2. A delete that matches
  // nothing returns 0 rather than failing.
  QCOMPARE(connection.executeDirect("delete from TABLAB where LABORATORIO <> 'B'"), int64_t(2));
  QCOMPARE(connection.executeDirect("delete from TABLAB where LABORATORIO = 'Z'"), int64_t(0));
}

void DriverTest::quotesValuesForSqlText() {
  // SqlQuote doubles each single quote, leaves high bytes as they are, and wraps the result in
  // quotes. Two quotes therefore become six: the opening one, four doubled ones and the closing
  // one.
  QCOMPARE(SqlQuote("D'\301GUA"), std::string("'D''\301GUA'"));
  QCOMPARE(SqlQuote(""), std::string("''"));
  QCOMPARE(SqlQuote("''"), std::string("''''''"));
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  // The quoted text stays one literal. The quote, semicolon and comment marker inside it are
  // stored as plain characters.
  connection.executeDirect("insert into TABLAB (LABORATORIO) values (" + SqlQuote("x'); delete --") + ")");
  QCOMPARE(FirstRow(connection, "select LABORATORIO from TABLAB")[0].bytes, std::string("x'); delete --"));
}

void DriverTest::loadsTheClientLibraryOfANamedFolder() {
  TempSuite suite;
  ConnectParams params = suite.createMainDatabase();
  // The folder CaminhoGDS.txt names holds the platform's client library under its own name.
  QDir(QString::fromStdString(suite.path())).mkpath("cliente");
  // A symbolic link is tried first, then a copy, so the test works where links cannot be made.
  const std::string copy = suite.file("cliente/libfbclient.so.2");
  QVERIFY(QFile::link("/usr/lib/x86_64-linux-gnu/libfbclient.so.2", QString::fromStdString(copy)) ||
          QFile::copy("/usr/lib/x86_64-linux-gnu/libfbclient.so.2", QString::fromStdString(copy)));
  // The Windows-style setting points to the cliente folder under the suite folder, where the
  // platform library was just placed.
  params.clientLibrary = "C:\\kestroda\\cliente\\GDS32.DLL";
  Connection connection;
  connection.connect(params);
  QVERIFY(connection.connected());

  // A setting that names a folder with no library throws, and the connection stays down.
  params.clientLibrary = "C:\\kestroda\\faltando\\GDS32.DLL";
  Connection missing;
  QVERIFY_THROWS_EXCEPTION(DbError, missing.connect(params));
  QVERIFY(!missing.connected());
}

// A relative folder in CaminhoGDS.txt is the suite folder's: a library of that name in the
// current folder, wherever the program was started, is never loaded. Nor is a file anyone
// could have changed.
void DriverTest::loadsOnlyASoundClientLibraryOfTheSuite_data() {
  QTest::addColumn<QString>("inSuite");    // what the suite's cliente/libfbclient.so.2 is
  QTest::addColumn<QByteArray>("fault");   // empty: connected
  QTest::newRow("only in the current folder") << "nothing" << QByteArray("o arquivo n\xE3o existe");
  QTest::newRow("in the suite folder") << "library" << QByteArray();
  QTest::newRow("writable by anyone") << "writable copy" << QByteArray("qualquer usu\xE1rio pode alter\xE1-lo");
  QTest::newRow("a folder") << "folder" << QByteArray("n\xE3o \xE9 um arquivo comum");
}

void DriverTest::loadsOnlyASoundClientLibraryOfTheSuite() {
  QFETCH(QString, inSuite);
  QFETCH(QByteArray, fault);
  const QString system = "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";
  TempSuite suite;
  ConnectParams params = suite.createMainDatabase();
  // The current folder holds the library the setting names, as the suite folder may not.
  QTemporaryDir current;
  // The current folder is given a valid library at the same relative place, so a lookup relative
  // to the current folder would succeed. Only lookup relative to the suite folder makes the fault
  // rows fail.
  QVERIFY(QDir(current.path()).mkpath("cliente"));
  QVERIFY(QFile::link(system, current.path() + "/cliente/libfbclient.so.2"));
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(current.path()));

  QVERIFY(QDir(QString::fromStdString(suite.path())).mkpath("cliente"));
  const QString library = QString::fromStdString(suite.file("cliente/libfbclient.so.2"));
  if (inSuite == "library") QVERIFY(QFile::link(system, library));
  if (inSuite == "writable copy") {
    QVERIFY(QFile::copy(system, library));
    // In Qt, 0x6666 means read and write for owner, user, group and other, so anyone may write the
    // copy.
    QVERIFY(QFile::setPermissions(library, QFileDevice::Permissions(0x6666)));
  }
  // The library path itself becomes a folder, so nothing there is a regular file.
  if (inSuite == "folder") QVERIFY(QDir().mkpath(library));

  // A relative setting, resolved against the suite folder and not against the current folder.
  params.clientLibrary = "cliente\\GDS32.DLL";
  Connection connection;
  QByteArray error;
  // The error is caught here so that the current folder is restored before any check runs. A
  // failing QVERIFY returns from the test at once and would otherwise leave the folder changed for
  // later tests.
  try {
    connection.connect(params);
  } catch (const DbError& e) {
    error = e.what();
  }
  QDir::setCurrent(before);
  if (fault.isEmpty()) {
    QVERIFY2(connection.connected(), error.constData());
  } else {
    QVERIFY(!connection.connected());
    // The expected message is a fixed prefix, the full path of the library in the suite folder, a
    // colon, and the fault text from the data row.
    QCOMPARE(error, "N\xE3o foi poss\xEDvel carregar a biblioteca cliente " + library.toUtf8() + ": " + fault);
  }
}

void DriverTest::readsOneValue_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QByteArray>("param");     // bound to the one '?' when not empty
  QTest::addColumn<QString>("expected");     // "<null>" or the value as text
  // queryScalar gives null in three cases here: an aggregate over no rows, a query with no row,
  // and a row whose first column is null.
  QTest::newRow("max over an empty table") << "select max(ID) from TIPOS where ID > 100" << QByteArray() << "<null>";
  QTest::newRow("no row") << "select TXT from TIPOS where ID = 100" << QByteArray() << "<null>";
  QTest::newRow("max") << "select max(ID) from TIPOS" << QByteArray() << "3";
  QTest::newRow("first column of the first row") << "select ID, TXT from TIPOS order by ID desc" << QByteArray() << "3";
  // The parameter holds a single quote and high bytes, and must match row 2 byte for byte.
  QTest::newRow("a text by a parameter") << "select ID from TIPOS where TXT = ?" << QByteArray("O'Brien \xC7\xE3o") << "2";
  QTest::newRow("a null column") << "select SM from TIPOS where ID = 1" << QByteArray() << "<null>";
}

void DriverTest::readsOneValue() {
  QFETCH(QString, sql);
  QFETCH(QByteArray, param);
  QFETCH(QString, expected);
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  connection.executeDirect(kTypesTable);
  connection.executeDirect("insert into TIPOS (ID, TXT) values (1, 'a')");
  connection.executeDirect("insert into TIPOS (ID, TXT) values (2, ?)", {Value::MakeText("O'Brien \xC7\xE3o")});
  connection.executeDirect("insert into TIPOS (ID, TXT) values (3, 'c')");
  std::vector<Value> params;
  if (!param.isEmpty()) params.push_back(Value::MakeText(param.toStdString()));
  const Value value = connection.queryScalar(sql.toStdString(), params);
  QCOMPARE(value.isNull() ? QString("<null>") : QString::number(value.number), expected);
}

void DriverTest::readsOneValueInItsOwnTransaction() {
  TempSuite suite;
  Connection connection;
  connection.connect(suite.createMainDatabase());
  connection.executeDirect(kTypesTable);
  // On an empty table, max(ID) returns one row holding null, which reads as a null Value.
  QVERIFY(connection.queryScalar("select max(ID) from TIPOS").isNull());
  // A value written meanwhile on another connection is read: each read is a new transaction.
  ExecSql(connection.params(), "insert into TIPOS (ID) values (7)");
  QCOMPARE(connection.queryScalar("select max(ID) from TIPOS").number, int64_t(7));
  // A statement that returns nothing to read is an error, and changes nothing.
  QVERIFY_THROWS_EXCEPTION(DbError, connection.queryScalar("delete from TIPOS"));
  QCOMPARE(connection.queryScalar("select count(*) from TIPOS").number, int64_t(1));
  // Connecting is the caller's business.
  Connection down;
  // A Connection that never connected throws instead of returning a value.
  QVERIFY_THROWS_EXCEPTION(DbError, down.queryScalar("select 1 from RDB$DATABASE"));
}

void DriverTest::handlesGiveUpTheirReference() {
  Firebird::IMaster* master = Firebird::fb_get_master_interface();
  FbStatus status(master->getStatus());
  Firebird::IMetadataBuilder* builder = master->getMetadataBuilder(&status, 1);
  // The builder now holds two references: one from getMetadataBuilder, which the handle takes
  // over, and this added one.
  builder->addRef();  // the test's own reference, to watch the count
  {
    FbRef<Firebird::IMetadataBuilder> owner(builder);
    FbRef<Firebird::IMetadataBuilder> moved(std::move(owner));
    // A handle that has been moved from no longer holds the pointer, so only one handle releases
    // it.
    QVERIFY(!owner);
    FbRef<Firebird::IMetadataBuilder> assigned;
    assigned = std::move(moved);
    QCOMPARE(assigned.get(), builder);
  }
  // The handle released the one reference it held: the test's is the last.
  QCOMPARE(builder->release(), 0);
  // A reference handed over with take() is not released.
  Firebird::IMetadataBuilder* kept = master->getMetadataBuilder(&status, 1);
  {
    FbRef<Firebird::IMetadataBuilder> owner(kept);
    // take() returns the pointer and empties the handle, so leaving the scope releases nothing.
    // The final release then drops the only reference, the one from getMetadataBuilder, to 0.
    QCOMPARE(owner.take(), kept);
  }
  QCOMPARE(kept->release(), 0);
  // The status wrapper does not free the status object on its own here, so it is disposed
  // explicitly.
  status.dispose();
}

// Runs the tests without creating a GUI application, since the driver needs none.
QTEST_GUILESS_MAIN(DriverTest)
#include "test_driver.moc"
