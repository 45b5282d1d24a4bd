/*
 * Checks the CP1252 text helpers: case change and trimming that touch only ASCII letters and the
 * space character, byte cuts, the table between CP1252 bytes and code points in both directions,
 * and conversion between CP1252 and UTF-8. The helpers work on raw bytes in std::string, so the
 * rows are QByteArray values with escapes, compared byte for byte. Code points or UTF-8 sequences
 * that have no CP1252 byte come out as "?".
 */
#include <QtTest>

#include "platform/text.h"

class TestText : public QObject {
  Q_OBJECT
 private slots:
  void caseAndTrim_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("upper");
    QTest::addColumn<QByteArray>("lower");
    QTest::addColumn<QByteArray>("trimmed");
    QTest::newRow("ascii") << QByteArray("  Acido Borico  ") << QByteArray("  ACIDO BORICO  ")
                           << QByteArray("  acido borico  ") << QByteArray("Acido Borico");
    // CP1252 letters outside a-z/A-Z keep their case.
    QTest::newRow("cp1252") << QByteArray("\xE7\xE3o \xC7\xC3O") << QByteArray("\xE7\xE3O \xC7\xC3O")
                            << QByteArray("\xE7\xE3o \xC7\xC3o") << QByteArray("\xE7\xE3o \xC7\xC3O");
    // TrimSpaces removes only the space character, so tabs stay, while the letter between them
    // still changes case.
    QTest::newRow("tabs are not spaces") << QByteArray("\t a \t") << QByteArray("\t A \t")
                                         << QByteArray("\t a \t") << QByteArray("\t a \t");
    // A string of spaces only trims to empty, while the case functions leave it as it is.
    QTest::newRow("only spaces") << QByteArray("   ") << QByteArray("   ") << QByteArray("   ")
                                 << QByteArray("");
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("") << QByteArray("");
    QTest::newRow("digits and signs") << QByteArray("mg/ml 1,5%") << QByteArray("MG/ML 1,5%")
                                      << QByteArray("mg/ml 1,5%") << QByteArray("mg/ml 1,5%");
  }
  void caseAndTrim() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, upper);
    QFETCH(QByteArray, lower);
    QFETCH(QByteArray, trimmed);
    const std::string text = input.toStdString();
    QCOMPARE(QByteArray::fromStdString(UpperAscii(text)), upper);
    QCOMPARE(QByteArray::fromStdString(LowerAscii(text)), lower);
    QCOMPARE(QByteArray::fromStdString(TrimSpaces(text)), trimmed);
  }

  void cutTo_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("longer") << QByteArray("ABCDEFGH") << 3 << QByteArray("ABC");
    QTest::newRow("exact") << QByteArray("ABC") << 3 << QByteArray("ABC");
    QTest::newRow("shorter") << QByteArray("AB") << 3 << QByteArray("AB");
    // CutTo counts bytes: width zero gives empty, and width two keeps the first two CP1252 letters
    // whole.
    QTest::newRow("zero") << QByteArray("AB") << 0 << QByteArray("");
    QTest::newRow("bytes") << QByteArray("\xC7\xC3O") << 2 << QByteArray("\xC7\xC3");
  }
  void cutTo() {
    QFETCH(QByteArray, input);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(CutTo(input.toStdString(), width)), expected);
  }

  void table_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("codePoint");
    QTest::newRow("A") << 0x41 << 0x41u;
    QTest::newRow("euro") << 0x80 << 0x20ACu;
    // The "hole" rows are bytes with no CP1252 character. Each maps to the code point of the same
    // number and back, so the table can be inverted for every byte.
    QTest::newRow("hole 81") << 0x81 << 0x81u;
    QTest::newRow("quote 92") << 0x92 << 0x2019u;
    QTest::newRow("hole 8D") << 0x8D << 0x8Du;
    QTest::newRow("hole 8F") << 0x8F << 0x8Fu;
    QTest::newRow("hole 90") << 0x90 << 0x90u;
    QTest::newRow("hole 9D") << 0x9D << 0x9Du;
    QTest::newRow("Y diaeresis 9F") << 0x9F << 0x178u;
    QTest::newRow("nbsp") << 0xA0 << 0xA0u;
    QTest::newRow("c cedilla") << 0xE7 << 0xE7u;
    QTest::newRow("y diaeresis FF") << 0xFF << 0xFFu;
  }
  void table() {
    QFETCH(int, byte);
    QFETCH(uint, codePoint);
    QCOMPARE(uint(Cp1252ToUnicode(static_cast<unsigned char>(byte))), codePoint);
    // Each row is checked in both directions, so UnicodeToCp1252 must undo Cp1252ToUnicode for
    // these bytes.
    QCOMPARE(int(UnicodeToCp1252(codePoint)), byte);
  }

  void unmappable_data() {
    QTest::addColumn<uint>("codePoint");
    // The code points 0x80 and 0x9F are refused even though bytes 0x80 and 0x9F exist, because
    // those bytes stand for other code points in the table.
    QTest::newRow("C1 80") << 0x80u;
    QTest::newRow("C1 9F") << 0x9Fu;
    QTest::newRow("A with macron") << 0x100u;
    QTest::newRow("CJK") << 0x4E2Du;
    QTest::newRow("emoji") << 0x1F600u;
  }
  void unmappable() {
    QFETCH(uint, codePoint);
    QCOMPARE(int(UnicodeToCp1252(codePoint)), int('?'));
  }

  // Every byte goes to UTF-8 and comes back unchanged; the UTF-8 is what Qt reads.
  void roundTripAllBytes() {
    std::string all;
    // The string holds all 256 byte values in order, the zero byte included.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    // The size is passed, so the zero byte at the start is decoded and does not end the input.
    const QString decoded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // There must be one QChar per byte at the same index, each equal to the table's code point for
    // that byte.
    QCOMPARE(decoded.size(), 256);
    for (int b = 0; b < 256; ++b)
      QCOMPARE(uint(decoded.at(b).unicode()), uint(Cp1252ToUnicode(static_cast<unsigned char>(b))));
    // The UTF-8 must convert back to the very same 256 bytes.
    QCOMPARE(Utf8ToCp1252(utf8), all);
  }

  void utf8ToCp1252_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("cp1252");
    QTest::newRow("portuguese") << QByteArray("Não foi possível") << QByteArray("N\xE3o foi poss\xEDvel");
    QTest::newRow("euro and dash") << QByteArray("€ – ™") << QByteArray("\x80 \x96 \x99");
    QTest::newRow("unmappable") << QByteArray("a中b😀c") << QByteArray("a?b?c");
    // Malformed UTF-8 turns into "?". A truncated sequence gives one "?" and the character after
    // it is still read. Overlong, surrogate, above-10FFFF and invalid lead forms give one "?" per
    // byte: three for the surrogate and four for the value above 10FFFF.
    QTest::newRow("truncated at end") << QByteArray("a\xC3") << QByteArray("a?");
    QTest::newRow("truncated in the middle") << QByteArray("\xE2\x82(") << QByteArray("?(");
    QTest::newRow("lone continuation") << QByteArray("\x80x") << QByteArray("?x");
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QByteArray("??");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
    QTest::newRow("above 10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????");
    QTest::newRow("invalid lead") << QByteArray("\xFF\xFE") << QByteArray("??");
    // U+0080 has no byte and becomes "?", while U+0081 is a hole and maps back to byte 0x81.
    QTest::newRow("C1 control") << QByteArray("\xC2\x80\xC2\x81") << QByteArray("?\x81");
  }
  void utf8ToCp1252() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, cp1252);
    QCOMPARE(QByteArray::fromStdString(Utf8ToCp1252(utf8.toStdString())), cp1252);
  }
};

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
