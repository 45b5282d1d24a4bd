/*
 * Tests the Brazilian number texts, which use a comma as the decimal separator. FormatDecimalBr
 * writes a fixed count of decimals, rounding half away from zero on the decimal value as written.
 * FormatNumberBr writes the shortest text that reads back to the same double, switching to E
 * notation for very small or large values. ParseDecimalBr and ParseWholeNumber check their input
 * strictly and return no value on failure.
 */
#include <QtTest>

#include <cmath>

#include "platform/numbers.h"

class TestNumbers : public QObject {
  Q_OBJECT
 private slots:
  void formatDecimal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pads") << 1.5 << 2 << "1,50";
    QTest::newRow("whole") << 12.0 << 0 << "12";
    QTest::newRow("half up") << 0.125 << 2 << "0,13";
    QTest::newRow("half away from zero, negative") << -0.125 << 2 << "-0,13";
    // 2.675 is stored a little below 2.675, yet rounds up: the rounding works on the shortest
    // decimal form, not on the binary value.
    QTest::newRow("half as written, not as stored") << 2.675 << 2 << "2,68";
    QTest::newRow("1,005") << 1.005 << 2 << "1,01";
    QTest::newRow("below half") << 2.674999 << 2 << "2,67";
    QTest::newRow("carry into whole part") << 9.995 << 2 << "10,00";
    QTest::newRow("carry to new digit") << 99.5 << 0 << "100";
    QTest::newRow("negative half to whole") << -2.5 << 0 << "-3";
    // A result that rounds to zero is written without a minus sign.
    QTest::newRow("negative rounding to zero") << -0.001 << 2 << "0,00";
    QTest::newRow("zero") << 0.0 << 3 << "0,000";
    // No thousands separator is inserted, however large the whole part.
    QTest::newRow("no thousands separator") << 1234567.891 << 3 << "1234567,891";
    QTest::newRow("eight decimals") << 0.000000015 << 8 << "0,00000002";
    QTest::newRow("tiny") << 1e-12 << 8 << "0,00000000";
    QTest::newRow("computed quantity") << 0.1 * 3 << 8 << "0,30000000";
    QTest::newRow("large") << 123456789012345.0 << 2 << "123456789012345,00";
  }
  void formatDecimal() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatDecimalBr(value, decimals)), expected);
  }

  void formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1,5") << 1.5 << "1,5";
    QTest::newRow("2") << 2.0 << "2";
    QTest::newRow("0,125") << 0.125 << "0,125";
    QTest::newRow("1250") << 1250.0 << "1250";
    QTest::newRow("negative") << -0.1 << "-0,1";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("not rounded away") << 0.1 + 0.2 << "0,30000000000000004";
    QTest::newRow("eight decimals") << 0.00000001 << "0,00000001";
    // Below about 1e-10 or from 1e21 upward the text uses E, with a comma in the mantissa and a
    // sign on the exponent.
    QTest::newRow("far below") << 1e-11 << "1E-11";
    QTest::newRow("far above") << 1.5e22 << "1,5E+22";
    QTest::newRow("micro") << 0.000001 << "0,000001";
  }
  void formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatNumberBr(value)), expected);
  }

  // The shortest text reads back to the very same value.
  void formatNumberRoundTrip() {
    for (double v : {1.0 / 3, 2.0 / 3 * 1e10, 1e-9, 123456.789, -7.25e-3, 6.02214076e23}) {
      const auto back = ParseDecimalBr(FormatNumberBr(v));
      // Only values written without E are read back, since ParseDecimalBr rejects exponents. Here
      // 1e-9 is checked while 6.02214076e23 is skipped.
      if (std::fabs(v) >= 1e-10 && std::fabs(v) < 1e21) {
        QVERIFY2(back.has_value(), FormatNumberBr(v).c_str());
        QCOMPARE(*back, v);
      }
    }
  }

  void parseDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "1,5" << true << 1.5;
    // Either a comma or a point is accepted as the separator, but only one of them, so "1.234,5"
    // fails as a thousands form.
    QTest::newRow("point") << "1.5" << true << 1.5;
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("spaces") << "  2,25 " << true << 2.25;
    QTest::newRow("minus") << "-0,5" << true << -0.5;
    // Decimals accept a plus sign, unlike whole numbers, and either side of the separator may lack
    // digits, but not both.
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("no whole digits") << ",5" << true << 0.5;
    QTest::newRow("no fraction digits") << "5," << true << 5.0;
    QTest::newRow("eight decimals") << "0,00000001" << true << 1e-8;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("spaces only") << "   " << false << 0.0;
    QTest::newRow("separator only") << "," << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("two separators") << "1.234,5" << false << 0.0;
    QTest::newRow("letters") << "1,5kg" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("inner space") << "1 5" << false << 0.0;
    QTest::newRow("space after sign") << "- 5" << false << 0.0;
    QTest::newRow("double sign") << "--5" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    // A value beyond the double range is rejected rather than turned into infinity.
    QTest::newRow("too large") << "1" + QString(400, '0') << false << 0.0;
  }
  void parseDecimal() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const auto parsed = ParseDecimalBr(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (valid) QCOMPARE(*parsed, value);
  }

  void parseWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("plain") << "123" << true << 123LL;
    QTest::newRow("minus") << "-45" << true << -45LL;
    QTest::newRow("spaces") << "  7  " << true << 7LL;
    QTest::newRow("leading zeros") << "007" << true << 7LL;
    // The range is that of a signed 64-bit integer, so one past the largest value fails.
    QTest::newRow("largest") << "9223372036854775807" << true << 9223372036854775807LL;
    QTest::newRow("overflow") << "9223372036854775808" << false << 0LL;
    // Whole numbers take only a minus sign, decimal digits only and spaces only around them: a
    // plus sign, a hex prefix, an inner space and a tab all fail.
    QTest::newRow("plus") << "+5" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("sign only") << "-" << false << 0LL;
    QTest::newRow("decimal") << "1,0" << false << 0LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    QTest::newRow("hex") << "0x1F" << false << 0LL;
    QTest::newRow("inner space") << "1 2" << false << 0LL;
    QTest::newRow("tab") << "\t1" << false << 0LL;
  }
  void parseWhole() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qlonglong, value);
    const auto parsed = ParseWholeNumber(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (valid) QCOMPARE(qlonglong(*parsed), value);
  }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
