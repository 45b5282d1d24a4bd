// KESTRODA.INI: the server address, the screen colour and the other settings of the suite.
#include <QtTest>

#include <string>
#include "app/suite_settings.h"
#include "platform/messages.h"
#include "support/fixtures.h"

namespace {

// The labels come from the program's own constants, so the test lines carry the exact dots and
// colon the reader looks for.
const std::string kServer = kServerIpLabel;
const std::string kColor = kScreenColorLabel;

// One setting line: the label, one separator in column 49, the value from column 50.
std::string Line(const std::string& label, const std::string& value, const char* end = "\r\n") {
  // end defaults to CRLF. Rows pass "\r", "\n" or "" to try the other line ends and a last line
  // with no end.
  return label + " " + value + end;
}

}  // namespace

class TestSuiteSettings : public QObject {
  Q_OBJECT

 private slots:

  void serverAndColour_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("serverIp");
    QTest::addColumn<int>("color");

    // Each row gives the whole file, the expected server address and the expected colour. An empty
    // address and colour 0 stand for settings the file did not provide.
    const auto row = [](const char* name, const std::string& file, const char* ip, int color) {
      QTest::newRow(name) << QByteArray::fromStdString(file) << QByteArray(ip) << color;
    };
    row("both, colour first", "[KESTRODA]\r\n\r\n" + Line(kColor, "255") + Line(kServer, "10.0.0.5"),
        "10.0.0.5", 255);
    row("white", Line(kServer, "srv") + Line(kColor, "16777215"), "srv", 16777215);
    row("lone carriage returns end the lines", Line(kColor, "255", "\r") + Line(kServer, "srv", "\r"), "srv", 255);
    row("line feeds only, last line without an end", Line(kColor, "255", "\n") + Line(kServer, "srv", ""), "srv", 255);
    // The colour is kept as a signed number, so a negative value survives. "4294967295" does not
    // fit in 32 bits, so it is ignored and leaves 0.
    row("negative system colour", Line(kColor, "-16777192"), "", -16777192);
    // Labels match exactly, letter case and dot count included. Lower case, one dot short or the
    // colon one column off each make the line unknown, so the server stays empty.
    row("label in lower case",
        Line("ip do servidor central.........................:", "10.0.0.5"), "", 0);
    row("one dot short", Line("IP DO SERVIDOR CENTRAL........................:", " 10.0.0.5"), "", 0);
    row("colon in another column",
        Line("IP DO SERVIDOR CENTRAL........................:.", "10.0.0.5"), "", 0);
    // A later line for the same label overwrites the earlier one.
    row("second server line wins", Line(kServer, "first") + Line(kServer, "second"), "second", 0);
    row("spaces around are trimmed", Line(kServer, "   192.168.0.10   "), "192.168.0.10", 0);
    row("spaces inside are kept", Line(kServer, " my server "), "my server", 0);
    // Column 49 may hold any character, here "=", and the value still starts right after it.
    row("any separator in column 49", kServer + "=10.0.0.9\n", "10.0.0.9", 0);
    // A colour that is not a whole number skips only its own line. The 255 read before it stays,
    // and the server line after it is still read.
    row("bad colour: line skipped, reading goes on",
        Line(kColor, "255") + Line(kColor, "branco") + Line(kServer, "after"), "after", 255);
    row("colour beyond 32 bits is not a whole number", Line(kColor, "4294967295"), "", 0);
    row("empty colour", Line(kColor, ""), "", 0);
    // A line holding only the label still counts as a server line with an empty value, so it
    // replaces the "x" of the line before it.
    row("label only", Line(kServer, "x") + kServer + "\r\n", "", 0);
    row("label and separator only", kServer + " \n", "", 0);
    // A line shorter than any label is skipped without ending the read, so the colour after it
    // still gives 7.
    row("line shorter than a label", "IP DO SERVIDOR\r\n" + Line(kColor, "7"), "", 7);
    row("LF line ends and no end on the last line", Line(kColor, "1", "\n") + Line(kServer, "h", ""), "h", 1);
    // Values stop at column 109, which is 60 bytes from column 50. The 60 'a's fit exactly and
    // "IGNORED" is dropped.
    row("value cut at column 109", Line(kServer, std::string(60, 'a') + "IGNORED"),
        QByteArray(60, 'a').constData(), 0);
    // The cut comes before trimming. 59 blanks and "a" fill the 60 columns, "bcd" falls off, and
    // trimming then leaves "a".
    row("value ends at column 109 before trimming", Line(kServer, std::string(59, ' ') + "a" + "bcd"), "a", 0);
  }
  void serverAndColour() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, serverIp);
    QFETCH(int, color);
    TempSuite suite;
    suite.write("KESTRODA.INI", file.toStdString());
    const std::optional<SuiteSettings> settings = ReadSuiteSettings(suite.file("KESTRODA.INI"));
    QVERIFY(settings);
    QCOMPARE(QByteArray::fromStdString(settings->serverAddress()), serverIp);
    QCOMPARE(settings->screenColor(), color);
  }

  void otherSettingsAreCutToTheirWidths() {
    // 60 bytes is longer than every width below, so each comparison shows that setting's width:
    // 40, 30 or 3 bytes, or the full 60 where nothing is cut.
    const std::string longValue = std::string(30, 'x') + std::string(30, 'y');  // 60 bytes
    std::string file;
    // Every known label gets a line. The colour gets "12", because the long text would not parse
    // as a number.
    for (const char* label : kSuiteSettingLabels) file += Line(label, label == kColor ? "12" : longValue);
    TempSuite suite;
    suite.write("KESTRODA.INI", file);
    const std::optional<SuiteSettings> settings = ReadSuiteSettings(suite.file("KESTRODA.INI"));
    QVERIFY(settings);

    QCOMPARE(settings->serverAddress(), longValue);
    QCOMPARE(settings->screenColor(), 12);
    // others() holds every setting except the server address and the colour, hence two fewer than
    // the label count.
    QCOMPARE(settings->others().size(), kSuiteSettingCount - 2);
    const auto setting = [&](const char* label) { return settings->value(label); };
    QCOMPARE(setting("IP DA ESTACAO DO USUARIO.......................:"), longValue.substr(0, 40));
    QCOMPARE(setting("IP DO BACKUP DO BD CENTRAL.....................:"), longValue.substr(0, 40));
    QCOMPARE(setting("CAMINHO DO BACKUP MANUAL DO BD DO SISTEMA......:"), longValue);
    QCOMPARE(setting("LOG DE ATIVIDADES..............................:"), longValue.substr(0, 3));
    QCOMPARE(setting("TIT.COL 4 F.FARMACEUTICA..(Preco Min./% Lucro).:"), longValue.substr(0, 30));
    QCOMPARE(setting("HABILITAR BOTAO \"REPETIR PEDIDO\"...............:"), longValue.substr(0, 30));
    QCOMPARE(setting("VOLUME TOTAL DA FORMULA A SER MOSTRADO NA OM...:"), longValue.substr(0, 30));
  }

  void onlyTheUsedLabelsLeaveTheOthersEmpty() {
    TempSuite suite;
    // "COMENTARIO" matches no label and is ignored. Labels with no line in the file are left out
    // of others() rather than stored as empty values.
    suite.write("KESTRODA.INI", Line(kServer, "10.1.1.1") + Line(kColor, "255") + "COMENTARIO\r\n");
    const std::optional<SuiteSettings> settings = ReadSuiteSettings(suite.file("KESTRODA.INI"));
    QVERIFY(settings);
    QVERIFY(settings->others().empty());
  }

  void loadReadsTheProgramFolder() {
    TempSuite suite;  // KESTRODA.INI is read from KESTRODA_HOME
    suite.write("KESTRODA.INI", Line(kServer, "192.168.1.2") + Line(kColor, "65280"));
    ScopedRecorder messages;
    // LoadSuiteSettings takes the folder, reads KESTRODA.INI from it and reports problems through
    // messages. A good file must show no message at all.
    const std::optional<SuiteSettings> settings = LoadSuiteSettings(suite.folder());
    QVERIFY(settings);
    QCOMPARE(settings->serverAddress(), std::string("192.168.1.2"));
    QCOMPARE(settings->screenColor(), 65280);
    QVERIFY(messages.shown.empty());
  }

  // Only a file without the server line is damaged: a line with an empty value is one
  // workstation on its own engine.
  void loadNeedsTheServerLine_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loaded");
    // A file loads only when the server label is present in full. An empty file, a label cut after
    // 30 characters and binary garbage all count as missing it.
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("truncated before the server line") << QByteArray::fromStdString(Line(kColor, "255")) << false;
    QTest::newRow("cut inside the label")
        << QByteArray::fromStdString(Line(kColor, "255") + std::string(kServer).substr(0, 30)) << false;
    // The explicit length of 12 keeps the bytes after the zero byte, which would otherwise end the
    // array at its first byte.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x12 lixo\r\n\x80\x81", 12) << false;
    // The label with no separator and no value still loads, with an empty address.
    QTest::newRow("label alone, no value") << QByteArray::fromStdString(kServer) << true;
    QTest::newRow("empty value") << QByteArray::fromStdString(Line(kColor, "255") + Line(kServer, "")) << true;
  }
  void loadNeedsTheServerLine() {
    QFETCH(QByteArray, file);
    QFETCH(bool, loaded);
    TempSuite suite;
    suite.write("KESTRODA.INI", file.toStdString());
    ScopedRecorder messages;
    const std::optional<SuiteSettings> settings = LoadSuiteSettings(suite.folder());
    QCOMPARE(bool(settings), loaded);
    if (loaded) {
      QVERIFY(messages.shown.empty());
      QCOMPARE(settings->serverAddress(), std::string());
    } else {
      // A damaged file shows exactly one message, which must match this text byte for byte.
      QCOMPARE(messages.shown,
               std::vector<std::string>{"KESTRODA.INI inv\xE1lido: falta a linha IP DO SERVIDOR CENTRAL."});
    }
  }

  void missingFileTellsToRunZelbrinaAndEnds() {
    TempSuite suite;
    ScopedRecorder messages;
    // Both calls fail on the missing file, yet only one message is recorded between them.
    QVERIFY(!ReadSuiteSettings(suite.file("KESTRODA.INI")));
    QVERIFY(!LoadSuiteSettings(suite.folder()));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0],
             std::string("Arquivo KESTRODA.INI n\xE3o encontrado. Execute o programa Zelbrina.exe para cri\xE1-lo."));
  }
};

QTEST_GUILESS_MAIN(TestSuiteSettings)
#include "test_suite_settings.moc"
