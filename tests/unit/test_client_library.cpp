// The main connection's client library (CaminhoGDS.txt), database parameter and the
// message of a failed connection.
#include <QtTest>

#include <string>
#include "app/client_library.h"
#include "support/fixtures.h"

class TestClientLibrary : public QObject {
  Q_OBJECT

 private slots:
  // The folder is the first line only, cut at CR or LF and at 100 bytes. For example, 100 'd'
  // bytes followed by "tail" give just the 100 'd' bytes, and 99 bytes followed by CRLF keep all
  // 99.
  void folderFromFirstLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("folder");
    const QByteArray hundred(100, 'd');
    QTest::newRow("CRLF, further lines ignored") << QByteArray("C:\\Firebird\\bin\r\nD:\\other\r\n")
                                                 << QByteArray("C:\\Firebird\\bin");
    QTest::newRow("LF") << QByteArray("C:\\Firebird\\bin\\\n") << QByteArray("C:\\Firebird\\bin\\");
    QTest::newRow("no line end") << QByteArray("C:\\fb") << QByteArray("C:\\fb");
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("empty first line") << QByteArray("\r\nC:\\fb\r\n") << QByteArray();
    QTest::newRow("longer than 100 is cut") << hundred + "tail\r\n" << hundred;
    QTest::newRow("99 bytes then CRLF") << QByteArray(99, 'd') + "\r\n" << QByteArray(99, 'd');
  }
  void folderFromFirstLine() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, folder);
    // Each row writes its own CaminhoGDS.txt into a fresh temporary suite, so one row's content
    // does not carry over to the next.
    TempSuite suite;
    suite.write("CaminhoGDS.txt", content.toStdString());
    QCOMPARE(QByteArray::fromStdString(ReadClientLibraryFolder(suite.file("CaminhoGDS.txt"))), folder);
  }

  void missingFileGivesNoFolder() {
    TempSuite suite;
    QCOMPARE(ReadClientLibraryFolder(suite.file("CaminhoGDS.txt")), std::string());
    // A missing file gives an empty folder, and an empty folder gives an empty file name rather
    // than a bare GDS32.DLL.
    QCOMPARE(ClientLibraryFile(ReadClientLibraryFolder(suite.file("CaminhoGDS.txt"))), std::string());
  }

  // GDS32.DLL is appended to the folder. A backslash goes between them only when the folder lacks
  // one and is under 100 bytes, so 99 bytes get one and 100 bytes get none.
  void libraryFile_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("without backslash") << QByteArray("C:\\Firebird") << QByteArray("C:\\Firebird\\GDS32.DLL");
    QTest::newRow("with backslash") << QByteArray("C:\\Firebird\\") << QByteArray("C:\\Firebird\\GDS32.DLL");
    QTest::newRow("empty keeps the default") << QByteArray() << QByteArray();
    QTest::newRow("99 bytes get the backslash")
        << QByteArray(99, 'd') << QByteArray(99, 'd') + "\\GDS32.DLL";
    QTest::newRow("100 bytes get none") << QByteArray(100, 'd') << QByteArray(100, 'd') + "GDS32.DLL";
    QTest::newRow("100 bytes ending in backslash")
        << QByteArray(99, 'd') + "\\" << QByteArray(99, 'd') + "\\GDS32.DLL";
  }
  void libraryFile() {
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, file);
    QCOMPARE(QByteArray::fromStdString(ClientLibraryFile(folder.toStdString())), file);
  }

  // The parameter is the address, a colon, then the fixed 29-byte database path. A 60-byte address
  // gives 60 + 1 + 29 = 90 bytes, the limit checked on every row.
  void databaseParameter_data() {
    QTest::addColumn<QByteArray>("serverIp");
    QTest::addColumn<QByteArray>("database");
    QTest::newRow("address") << QByteArray("192.168.0.10") << QByteArray("192.168.0.10:C:\\kestroda\\dados\\kestroda.bd");
    QTest::newRow("empty address starts with the colon") << QByteArray() << QByteArray(":C:\\kestroda\\dados\\kestroda.bd");
    QTest::newRow("60-byte address gives 90 bytes")
        << QByteArray(60, 's') << QByteArray(60, 's') + ":C:\\kestroda\\dados\\kestroda.bd";
  }
  void databaseParameter() {
    QFETCH(QByteArray, serverIp);
    QFETCH(QByteArray, database);
    const std::string parameter = DatabaseParameter(serverIp.toStdString());
    QCOMPARE(QByteArray::fromStdString(parameter), database);
    QVERIFY(parameter.size() <= 90);
  }

  // With an empty address the "Ip: " text stays blank. The lines are joined by CRLF, then CR CRLF,
  // then a bare CR.
  void failureMessageWithEmptyAddress() {
    QCOMPARE(ConnectionFailureMessage("", "DbError", "Unable to complete network request"),
             std::string("N\xE3o foi poss\xEDvel fazer a conex\xE3o com o servidor.\r\n"
                         "Certique que o \"Ip: \" informado  no arquivo de configura\xE7\xE3o KESTRODA.INI "
                         "est\xE1 correto.\r\r\n"
                         "Classe: DbError\r"
                         "Erro: Unable to complete network request"));
  }
};

// The tests need no widgets, so the test runs under a console application object.
QTEST_GUILESS_MAIN(TestClientLibrary)
#include "test_client_library.moc"
