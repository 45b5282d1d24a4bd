// The manual window's placement file Tutorial.ini (read and written in fixed columns), its
// layout for a window size and the page text's line ends.
#include <QtTest>

#include <filesystem>

#include "app/manual_layout.h"
#include "app/manual_placement.h"
#include "data/manual_pages.h"
#include "support/fixtures.h"
#include "support/recording_sink.h"

// Lets ManualPlacement serve as a column type in the data functions below.
Q_DECLARE_METATYPE(ManualPlacement)

namespace {

// Text of the file for the default ManualPlacement{}, which holds top 200, left 300, height 272
// and width 513. The labels are padded with dots to one column and each line ends in CR LF.
const char* const kDefaultFile =
    "POSICAO E FORMATO DO TUTORIAL\r\n"
    "=============================\r\n"
    "MARGEM SUPERIOR.......: 200\r\n"
    "MARGEM ESQUERDA.......: 300\r\n"
    "ALTURA................: 272\r\n"
    "LARGURA...............: 513\r\n";

}  // namespace

class ManualPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void readsTheFourValues_data();
  void readsTheFourValues();
  void writesNumbersWithAtLeastThreeDigits_data();
  void writesNumbersWithAtLeastThreeDigits();
  void writesTheSixLines();
  void writtenFileReadsBack();
  void firstUseCreatesTheFileWithTheDefaults();
  void readsAnExistingFile();
  void aFileThatCannotBeReadOrWrittenIsNoError();
  void fitsTheScreen_data();
  void fitsTheScreen();
  void aLinkInTheFilesPlaceIsNotFollowed();
  void halfWidthRoundsAnExactHalfToEven_data();
  void halfWidthRoundsAnExactHalfToEven();
  void layoutFollowsTheWindowSize();
  void pageTextLineEnds_data();
  void pageTextLineEnds();
};

void ManualPlacementTest::readsTheFourValues_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<ManualPlacement>("expected");
  // Values are matched by their labels, in the field order top, left, height, width.
  QTest::newRow("as written") << QByteArray(kDefaultFile) << ManualPlacement{200, 300, 272, 513};
  // Leading zeros and a minus sign before the zeros are read, so 095 gives 95 and -008 gives -8.
  QTest::newRow("other values") << QByteArray("POSICAO E FORMATO DO TUTORIAL\r\n=============================\r\n"
                                              "MARGEM SUPERIOR.......: 095\r\nMARGEM ESQUERDA.......: -008\r\n"
                                              "ALTURA................: 1024\r\nLARGURA...............: 0640\r\n")
                                << ManualPlacement{95, -8, 1024, 640};
  QTest::newRow("lines in another order")
      << QByteArray("LARGURA...............: 700\r\nALTURA................: 400\r\n"
                    "MARGEM ESQUERDA.......: 010\r\nMARGEM SUPERIOR.......: 020\r\n")
      << ManualPlacement{20, 10, 400, 700};
  // Unknown lines, blank lines and lines without a label are skipped, and a label that is absent
  // keeps its default, here left 300 and height 272.
  QTest::newRow("extra lines") << QByteArray("POSICAO E FORMATO DO TUTORIAL\r\nqualquer coisa\r\n\r\n"
                                             "MARGEM SUPERIOR.......: 111\r\nCOR...................: 5\r\n"
                                             "LARGURA...............: 600\r\n")
                               << ManualPlacement{111, 300, 272, 600};
  QTest::newRow("a label missing") << QByteArray("MARGEM SUPERIOR.......: 010\r\nMARGEM ESQUERDA.......: 020\r\n"
                                                 "LARGURA...............: 600\r\n")
                                   << ManualPlacement{10, 20, 272, 600};
  // When a label repeats, the later line wins.
  QTest::newRow("a label given twice") << QByteArray("ALTURA................: 300\r\nALTURA................: 350\r\n")
                                       << ManualPlacement{200, 300, 350, 513};
  // Labels must match exactly in case, dot count and start of line, so all three lines are passed
  // over and only defaults remain.
  QTest::newRow("labels compared exactly") << QByteArray("margem superior.......: 010\r\nALTURA.................: 300\r\n"
                                                         " LARGURA..............: 600\r\n")
                                           << ManualPlacement{};
  // Bare line feeds and a last line with no line end are read as well.
  QTest::newRow("line feeds only, no final line end") << QByteArray("ALTURA................: 300\nLARGURA...............: 600")
                                                      << ManualPlacement{200, 300, 300, 600};
  // A value that is not a whole number is passed over: the default (or an earlier line) stands.
  QTest::newRow("not whole numbers") << QByteArray("MARGEM SUPERIOR.......: abc\r\nMARGEM ESQUERDA.......: 12,5\r\n"
                                                   "ALTURA................:\r\nLARGURA...............: +600\r\n")
                                     << ManualPlacement{};
  // A number beyond the int range is rejected like any other bad value.
  QTest::newRow("too large for a position") << QByteArray("MARGEM SUPERIOR.......: 99999999999\r\n")
                                            << ManualPlacement{};
  // A bad value leaves the field as the earlier good line set it, not as the default.
  QTest::newRow("a bad value after a good one") << QByteArray("ALTURA................: 300\r\nALTURA................: x\r\n")
                                                << ManualPlacement{200, 300, 300, 513};
  QTest::newRow("empty file") << QByteArray() << ManualPlacement{};
}

void ManualPlacementTest::readsTheFourValues() {
  QFETCH(QByteArray, text);
  QFETCH(ManualPlacement, expected);
  // Without a second argument the parse starts from the defaults, which is why missing or bad
  // values come out as 200, 300, 272 or 513.
  const ManualPlacement read = ParseManualPlacement(text.toStdString());
  QCOMPARE(read.top, expected.top);
  QCOMPARE(read.left, expected.left);
  QCOMPARE(read.height, expected.height);
  QCOMPARE(read.width, expected.width);
}

// PlacementNumber pads the digits to three and puts the minus sign before the padding, so -8 gives
// -008. Longer numbers are written as they are.
void ManualPlacementTest::writesNumbersWithAtLeastThreeDigits_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("95") << 95 << "095";
  QTest::newRow("0") << 0 << "000";
  QTest::newRow("7") << 7 << "007";
  QTest::newRow("513") << 513 << "513";
  QTest::newRow("1024") << 1024 << "1024";
  QTest::newRow("-8") << -8 << "-008";
  QTest::newRow("-120") << -120 << "-120";
  QTest::newRow("-1280") << -1280 << "-1280";
}

void ManualPlacementTest::writesNumbersWithAtLeastThreeDigits() {
  QFETCH(int, value);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(PlacementNumber(value)), text);
}

void ManualPlacementTest::writesTheSixLines() {
  // Writing the defaults must reproduce kDefaultFile byte for byte.
  QCOMPARE(QByteArray::fromStdString(ManualPlacementText({})), QByteArray(kDefaultFile));
  QCOMPARE(QByteArray::fromStdString(ManualPlacementText({95, -8, 1024, 640})),
           QByteArray("POSICAO E FORMATO DO TUTORIAL\r\n=============================\r\n"
                      "MARGEM SUPERIOR.......: 095\r\nMARGEM ESQUERDA.......: -008\r\n"
                      "ALTURA................: 1024\r\nLARGURA...............: 640\r\n"));
}

void ManualPlacementTest::writtenFileReadsBack() {
  // The parse starts from {1, 2, 3, 4}, so a field the writer left out would show up as a
  // mismatch. Negatives and zeros must also survive the round trip.
  for (const ManualPlacement& placement : {ManualPlacement{}, ManualPlacement{-30, -8, 90, 2000}, ManualPlacement{0, 0, 0, 0}})
    QVERIFY(ParseManualPlacement(ManualPlacementText(placement), {1, 2, 3, 4}) == placement);
}

// A missing file gives the defaults, and the first load writes the default file.
void ManualPlacementTest::firstUseCreatesTheFileWithTheDefaults() {
  TempSuite suite;
  QVERIFY(LoadManualPlacement(suite.folder()) == ManualPlacement{});
  QCOMPARE(QByteArray::fromStdString(suite.read("Tutorial.ini")), QByteArray(kDefaultFile));
}

// A load must read the file without rewriting it, while a save replaces the whole text with the
// six-line form.
void ManualPlacementTest::readsAnExistingFile() {
  TempSuite suite;
  const std::string text = "ALTURA................: 333\r\n";
  suite.write("Tutorial.ini", text);
  QVERIFY((LoadManualPlacement(suite.folder()) == ManualPlacement{200, 300, 333, 513}));
  QCOMPARE(suite.read("Tutorial.ini"), text);  // reading leaves the file as it was
  QVERIFY(SaveManualPlacement(suite.folder(), {1, 2, 3, 4}));
  QCOMPARE(suite.read("Tutorial.ini"), ManualPlacementText({1, 2, 3, 4}));
}

// Load falls back to the defaults and Save reports false; neither removes the folder in the way.
void ManualPlacementTest::aFileThatCannotBeReadOrWrittenIsNoError() {
  TempSuite suite;
  // A folder where the file should be: it can be neither read nor written.
  std::filesystem::create_directory(suite.file("Tutorial.ini"));
  QVERIFY(LoadManualPlacement(suite.folder()) == ManualPlacement{});
  QVERIFY(!SaveManualPlacement(suite.folder(), {1, 2, 3, 4}));
  QVERIFY(std::filesystem::is_directory(suite.file("Tutorial.ini")));
}

// Rows show the rules of FitToScreen. Width is limited to the screen's width (2147483647 becomes
// 1024), a negative height becomes 160, and the top may not go above the screen. At least 100
// pixels stay on screen, for example left 99999-width... as in the "far below and left" row: top
// 99999 becomes 768 - 100 = 668 and left -99999 becomes 100 - 513 = -413.
void ManualPlacementTest::fitsTheScreen_data() {
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<ManualPlacement>("stored");  // top, left, height, width
  QTest::addColumn<ManualPlacement>("fitted");
  const QRect screen(0, 0, 1024, 768);
  const QRect right(1920, 0, 1280, 1024);  // a second screen, right of a first one
  QTest::newRow("on the screen: as stored") << screen << ManualPlacement{200, 300, 272, 513} << ManualPlacement{200, 300, 272, 513};
  QTest::newRow("partly past the left edge: as stored") << screen << ManualPlacement{95, -8, 400, 615} << ManualPlacement{95, -8, 400, 615};
  QTest::newRow("huge width, negative height")
      << screen << ManualPlacement{200, 300, -99999999, 2147483647} << ManualPlacement{200, 300, 160, 1024};
  QTest::newRow("extremes of every value")
      << screen << ManualPlacement{-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1}
      << ManualPlacement{0, 924, 768, 200};
  QTest::newRow("far below and left") << screen << ManualPlacement{99999, -99999, 272, 513} << ManualPlacement{668, -413, 272, 513};
  QTest::newRow("above the screen") << screen << ManualPlacement{-50, 10, 272, 513} << ManualPlacement{0, 10, 272, 513};
  QTest::newRow("on the second screen: as stored") << right << ManualPlacement{100, 2000, 272, 513} << ManualPlacement{100, 2000, 272, 513};
  // On a screen starting at x 1920 with width 1280, the left edge is limited to 1920 + 1280 - 100
  // = 3100.
  QTest::newRow("second screen, past its right edge") << right << ManualPlacement{100, 9000, 272, 513} << ManualPlacement{100, 3100, 272, 513};
}

void ManualPlacementTest::fitsTheScreen() {
  QFETCH(QRect, screen);
  QFETCH(ManualPlacement, stored);
  QFETCH(ManualPlacement, fitted);
  // The screen is passed as left, top, width, height.
  const ManualPlacement result = FitToScreen(stored, {screen.left(), screen.top(), screen.width(), screen.height()});
  // On failure the message shows the fitted result as file text, so every field can be read at
  // once.
  QVERIFY2(result == fitted, qPrintable(QString::fromStdString(ManualPlacementText(result))));
}

// In a suite folder the staff's group may write, someone may put a link where Tutorial.ini
// goes: it is not read nor written through, and the user is told once.
void ManualPlacementTest::aLinkInTheFilesPlaceIsNotFollowed() {
  TempSuite suite;
  ScopedRecorder messages;
  suite.write("alvo.txt", "intocado");
  std::filesystem::create_symlink(suite.file("alvo.txt"), suite.file("Tutorial.ini"));
  QVERIFY(LoadManualPlacement(suite.folder()) == ManualPlacement{});
  QVERIFY(!SaveManualPlacement(suite.folder(), {1, 2, 3, 4}));
  QCOMPARE(suite.read("alvo.txt"), std::string("intocado"));
  QCOMPARE(messages.shown, std::vector<std::string>{"O arquivo " + suite.file("Tutorial.ini") +
                                                    " \xE9 um link simb\xF3lico e, por seguran\xE7" "a, n\xE3o foi usado."});
  // A link to nowhere is not made into a file either.
  std::filesystem::remove(suite.file("Tutorial.ini"));
  // A link to a file that does not exist must not lead the first-use load to create that file.
  std::filesystem::create_symlink(suite.file("novo.txt"), suite.file("Tutorial.ini"));
  QVERIFY(LoadManualPlacement(suite.folder()) == ManualPlacement{});
  QVERIFY(!std::filesystem::exists(suite.file("novo.txt")));
}

// An exact half rounds to the even neighbour: 513 gives 256.5 and then 256, 515 gives 257.5 and
// then 258, 1 gives 0 and 3 gives 2.
void ManualPlacementTest::halfWidthRoundsAnExactHalfToEven_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("half");
  QTest::newRow("513") << 513 << 256;
  QTest::newRow("515") << 515 << 258;
  QTest::newRow("512") << 512 << 256;
  QTest::newRow("514") << 514 << 257;
  QTest::newRow("1") << 1 << 0;
  QTest::newRow("3") << 3 << 2;
  QTest::newRow("0") << 0 << 0;
}

void ManualPlacementTest::halfWidthRoundsAnExactHalfToEven() {
  QFETCH(int, width);
  QFETCH(int, half);
  QCOMPARE(HalfWidth(width), half);
}

// Arguments are width then height. At 513 × 272 the text area is 142 high and 489 wide, and the
// buttons start at 212, 60 above the bottom edge. The two buttons share the width around
// HalfWidth.
void ManualPlacementTest::layoutFollowsTheWindowSize() {
  const ManualLayout at = LayOutManual(513, 272);
  QCOMPARE(at.textHeight, 142);
  QCOMPARE(at.textWidth, 489);
  QCOMPARE(at.subjectWidth, 489);
  QCOMPARE(at.buttonsTop, 212);
  QCOMPARE(at.previousWidth, 245);
  QCOMPARE(at.nextLeft, 248);
  QCOMPARE(at.nextWidth, 245);
  // Two more pixels of width raise HalfWidth from 256 to 258, and previousWidth and nextLeft each
  // move by the same 2. With height 400 the buttons move to 400 - 60 = 340.
  const ManualLayout wider = LayOutManual(515, 400);
  QCOMPARE(wider.previousWidth, 247);
  QCOMPARE(wider.nextLeft, 250);
  QCOMPARE(wider.buttonsTop, 340);
}

// Rows pair editor text using LF with stored text using CR LF. Both directions are checked,
// including empty lines and empty text.
void ManualPlacementTest::pageTextLineEnds_data() {
  QTest::addColumn<QByteArray>("editor");
  QTest::addColumn<QByteArray>("stored");
  QTest::newRow("one line") << QByteArray("abc") << QByteArray("abc");
  QTest::newRow("two lines") << QByteArray("a\nb") << QByteArray("a\r\nb");
  QTest::newRow("empty lines") << QByteArray("\n\na\n") << QByteArray("\r\n\r\na\r\n");
  QTest::newRow("empty") << QByteArray() << QByteArray();
}

void ManualPlacementTest::pageTextLineEnds() {
  QFETCH(QByteArray, editor);
  QFETCH(QByteArray, stored);
  QCOMPARE(QByteArray::fromStdString(StoredPageText(editor.toStdString())), stored);
  QCOMPARE(QByteArray::fromStdString(EditorPageText(stored.toStdString())), editor);
  // A text already stored with CR LF keeps them.
  QCOMPARE(QByteArray::fromStdString(StoredPageText(stored.toStdString())), stored);
}

// Builds a main with no application object, since every function used here is called without one.
QTEST_APPLESS_MAIN(ManualPlacementTest)
#include "test_manual_placement.moc"
