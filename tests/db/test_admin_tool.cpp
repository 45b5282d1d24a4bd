// kestroda-admin as a user runs it: the demo suite it makes is one the program can log
// into, and a second init-demo changes nothing.
#include <QProcess>
#include <QtTest>

#include <memory>

#include "app/password_encoding.h"
#include "app/suite_settings.h"
#include "store/data_module.h"
#include "support/fixtures.h"

namespace {

struct Run {
  int exitCode;
  QString out;
  QString err;
};

Run Admin(const QStringList& arguments, const QString& program = QString(KES_BINARY_DIR) + "/kestroda-admin",
         const QString& workingDirectory = {}, const QByteArray& input = {}) {
  QProcess process;
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(120000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

ConnectParams SuiteDatabase(const std::string& realPath, std::optional<bool> forcedWrites = std::nullopt) {
  ConnectParams params;
  params.password = "tamberlot";
  params.database = ":" + realPath;
  params.forcedWrites = forcedWrites;
  return params;
}

bool ForcedWrites(const std::string& realPath) {
  Connection connection;
  connection.connect(SuiteDatabase(realPath));
  return ForcedWritesOn(connection);
}

}  // namespace

class AdminToolTest : public QObject {
  Q_OBJECT

 private slots:
  void textsCp1252CannotHoldAreRefused() {
    // Stored as '?', the name would be another user's; the tool says so and stores nothing.
    const Run run = Admin({"encode", QString::fromUtf8("名前")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(QString::fromUtf8("Texto inválido")), qPrintable(run.err));
    QCOMPARE(Admin({"encode", QString::fromUtf8("JOÃO")}).exitCode, 0);
  }

  void encodePrintsTheEncoding() {
    const Run run = Admin({"encode", "abc"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.trimmed(), QString("BLBDAL"));
  }

  void demoSuiteIsCompleteAndRefusedTwice() {
    TempSuite suite;
    const QString folder = QString::fromStdString(suite.file("demo"));
    Run run = Admin({"init-demo", folder});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // The settings name no server: the program uses the embedded engine.
    const std::optional<SuiteSettings> settings = ReadSuiteSettings(suite.file("demo/KESTRODA.INI"));
    QVERIFY(settings);
    QCOMPARE(settings->serverAddress(), std::string());
    QVERIFY(settings->screenColor() != 0);

    {
      qputenv("KESTRODA_HOME", folder.toLocal8Bit());
      auto dm = std::make_unique<DataModule>(SuiteFolder(folder.toStdString()));
      dm->stockDb.setParam("DataBase", ":C:\\kestroda\\dados\\kestroda.bd");
      Connection& db = dm->stockDb.connection();
      // The demo user, its access to this module and its workstation.
      const auto user = FirstRow(db, "select SENHA, ACESSO from USUARIOS where USUARIO = '" + EncodePassword("DEMO") + "'");
      QCOMPARE(user.size(), std::size_t(2));
      QCOMPARE(user[0].bytes, EncodePassword("123"));
      QCOMPARE(static_cast<unsigned char>(user[1].bytes.at(1) - 3), static_cast<unsigned char>('D'));
      QVERIFY(!FirstRow(db, "select DATBASNAM from ESTACOES where UPPER(USUARIO) = 'DEMO'").at(0).bytes.empty());
      for (const char* table : {"COMPONEN", "SINONIMO", "FORNECED", "ESTLOTE", "TABLAB", "UNIDADES"})
        QVERIFY2(FirstRow(db, std::string("select count(*) from ") + table).at(0).number > 0, table);
      dm->stockDb.close();
      dm->manualDb.setParam("Database", "C:\\KESTRODA\\TUTORIAL.BD");
      QVERIFY(FirstRow(dm->manualDb.connection(), "select count(*) from TUTORIAL").at(0).number > 0);
    }

    const std::string before = suite.read("demo/KESTRODA.INI");
    run = Admin({"init-demo", folder});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(suite.read("demo/KESTRODA.INI"), before);
  }

  // The password of add-user is not on the command line, where the process list shows it:
  // it comes from standard input (a terminal asks for it without echo).
  void addUserReadsThePasswordFromStandardInput_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stored");  // the password stored, empty when nothing is
    QTest::newRow("a line") << QByteArray("sigilo\nresto\n") << 0 << "SIGILO";
    QTest::newRow("CR LF, no more input") << QByteArray("abc123\r\n") << 0 << "ABC123";
    QTest::newRow("without a line end") << QByteArray("x1") << 0 << "X1";
    QTest::newRow("nothing") << QByteArray() << 1 << "";
  }
  void addUserReadsThePasswordFromStandardInput() {
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, stored);
    TempSuite suite;
    const QString folder = QString::fromStdString(suite.file("demo"));
    QCOMPARE(Admin({"init-demo", folder}).exitCode, 0);
    const Run run = Admin({"add-user", folder, "MARIA"}, QString(KES_BINARY_DIR) + "/kestroda-admin", {}, input);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    Connection db;
    db.connect(SuiteDatabase(suite.file("demo/dados/kestroda.bd")));
    const auto user = FirstRow(db, "select SENHA from USUARIOS where USUARIO = '" + EncodePassword("MARIA") + "'");
    if (stored.isEmpty()) {
      QVERIFY(user.empty());
    } else {
      QCOMPARE(user.size(), std::size_t(1));
      QCOMPARE(user[0].bytes, EncodePassword(stored.toStdString()));
    }
  }

  // The databases the tool makes or fills have forced writes, whatever the engine's default
  // and whatever a copied database had.
  void initDemoAndGenDataSetForcedWrites() {
    TempSuite suite;
    const QString folder = QString::fromStdString(suite.file("demo"));
    QCOMPARE(Admin({"init-demo", folder}).exitCode, 0);
    const std::string main = suite.file("demo/dados/kestroda.bd");
    QVERIFY(ForcedWrites(main));
    QVERIFY(ForcedWrites(suite.file("demo/TUTORIAL.BD")));
    { Connection off; off.connect(SuiteDatabase(main, false)); }
    QVERIFY(!ForcedWrites(main));
    const Run run = Admin({"gen-data", folder, "--components", "1"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(ForcedWrites(main));
  }

  // A copy of the tool far from the source and build trees, run from another folder,
  // makes a suite with both databases (the schema travels inside the tool).
  void initDemoNeedsNoSourceTree() {
    TempSuite suite;
    QVERIFY(QDir().mkpath(QString::fromStdString(suite.file("bin"))));
    QVERIFY(QDir().mkpath(QString::fromStdString(suite.file("elsewhere"))));
    const QString copy = QString::fromStdString(suite.file("bin/kestroda-admin"));
    QVERIFY(QFile::copy(QString(KES_BINARY_DIR) + "/kestroda-admin", copy));
    const Run run = Admin({"init-demo", "demo"}, copy, QString::fromStdString(suite.file("elsewhere")));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    ConnectParams params;
    params.password = "tamberlot";
    params.database = ":" + suite.file("elsewhere/demo/dados/kestroda.bd");
    Connection main;
    main.connect(params);
    QVERIFY(FirstRow(main, "select count(*) from COMPONEN").at(0).number > 0);
    params.database = ":" + suite.file("elsewhere/demo/TUTORIAL.BD");
    Connection manual;
    manual.connect(params);
    QVERIFY(FirstRow(manual, "select count(*) from TUTORIAL").at(0).number > 0);
  }
};

QTEST_GUILESS_MAIN(AdminToolTest)
#include "test_admin_tool.moc"
