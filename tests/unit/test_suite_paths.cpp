/*
 * Checks that SuiteFolder::FromEnvironment takes the suite folder from KESTRODA_HOME. map rewrites
 * paths under c:\kestroda, in any letter case and with either slash, into that folder; other paths
 * only get forward slashes. Also checks the fallback to the program's folder when the variable is
 * empty or unset, and FileExists and RemoveFile. init runs before every slot and points the
 * variable back at the temporary suite, so a slot that changes it does not affect the next one.
 */
#include <QtTest>


#include "support/fixtures.h"
#include "platform/suite_paths.h"

class TestSuitePaths : public QObject {
  Q_OBJECT
  TempSuite suite_;  // the suite folder (KESTRODA_HOME) while the test runs
  // Members are initialised in declaration order, so suite_ must come first: home_ reads its path.
  const QString home_ = QString::fromStdString(suite_.path());

 private slots:
  void init() { qputenv("KESTRODA_HOME", home_.toUtf8()); }

  void map_data() {
    QTest::addColumn<QString>("path");
    // The placeholder is replaced in map, because the suite folder is different on every run.
    QTest::addColumn<QString>("expected");  // "@" stands for the suite folder
    QTest::newRow("lower case") << "c:\\kestroda\\BaixandoPerda.txt" << "@/BaixandoPerda.txt";
    QTest::newRow("upper case") << "C:\\KESTRODA\\Em_Uso.txt" << "@/Em_Uso.txt";
    QTest::newRow("mixed case") << "C:\\Kestroda\\Tutorial.ini" << "@/Tutorial.ini";
    QTest::newRow("forward slashes") << "C:/kestroda/Pormundel.exe" << "@/Pormundel.exe";
    QTest::newRow("subfolder") << "C:\\kestroda\\dados\\kestroda.bd" << "@/dados/kestroda.bd";
    QTest::newRow("the folder itself") << "c:\\kestroda" << "@";
    QTest::newRow("the folder with separator") << "c:\\kestroda\\" << "@";
    // Only the exact folder on drive C matches. "kestroda2" and drive D are left in place, with
    // backslashes turned into forward slashes.
    QTest::newRow("similar name") << "c:\\kestroda2\\x.txt" << "c:/kestroda2/x.txt";
    QTest::newRow("other drive") << "d:\\kestroda\\x.txt" << "d:/kestroda/x.txt";
    QTest::newRow("unix path") << "/var/lib/x.fdb" << "/var/lib/x.fdb";
    QTest::newRow("relative") << "dados\\kestroda.bd" << "dados/kestroda.bd";
    // An empty path maps to empty, not to the suite folder.
    QTest::newRow("empty") << "" << "";
  }
  void map() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    expected.replace("@", home_);
    QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().map(path.toStdString())), expected);
  }

  void homeWithTrailingSlash() {
    // A trailing slash in the variable is dropped, so path() equals home_ and a mapped file gets a
    // single slash.
    qputenv("KESTRODA_HOME", (home_ + "/").toUtf8());
    QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().path()), home_);
    QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().map("c:\\kestroda\\a.txt")), home_ + "/a.txt");
  }

  void withoutHomeTheProgramFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Both an empty value and an unset variable are tried. path() is asked twice each time, so a
    // second call must give the same folder.
    for (const char* value : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
      if (value)
        qputenv("KESTRODA_HOME", value);
      else
        qunsetenv("KESTRODA_HOME");
      QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().path()), programFolder);
      QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().path()), programFolder);
      QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().map("c:\\kestroda\\KESTRODA.INI")),
               programFolder + "/KESTRODA.INI");
    }
  }

  void programFolderFollowsHome() {
    QCOMPARE(QString::fromStdString(SuiteFolder::FromEnvironment().path()), home_);
  }

  void existAndRemove() {
    const std::string file = SuiteFolder::FromEnvironment().map("C:\\KESTRODA\\Em_Uso.txt");
    // RemoveFile returns false when nothing is there, and true only after it deleted the file, as
    // QFile confirms afterwards.
    QVERIFY(!FileExists(file));
    QVERIFY(!RemoveFile(file));
    QFile f(QString::fromStdString(file));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(FileExists(file));
    QVERIFY(RemoveFile(file));
    QVERIFY(!FileExists(file));
    QVERIFY(!QFile::exists(QString::fromStdString(file)));
    // A folder is not a file.
    QVERIFY(!FileExists(home_.toStdString()));
  }
};

QTEST_GUILESS_MAIN(TestSuitePaths)
#include "test_suite_paths.moc"
