/*
 * Checks ReadQuantity, which parses a typed quantity with a comma as the decimal mark and points
 * only as thousands separators, and FormatAdjustedQuantity, which prints a double with at most
 * three decimals after a comma. Each _data slot feeds rows to its slot. read checks whether a
 * value was found before it compares that value.
 */
#include <QtTest>

#include "data/quantity.h"

class TestQuantity : public QObject {
  Q_OBJECT
 private slots:
  void read_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    // A point is taken only as a thousands separator that cannot be read as a decimal mark. "2.5",
    // "1.250" and "12.500" have one point and no comma, so they are refused as ambiguous.
    // "1.250.000" has two points, so they must be grouping.
    QTest::newRow("decimal comma") << "2,5" << true << 2.5;
    QTest::newRow("a point alone could mean two things") << "2.5" << false << 0.0;
    QTest::newRow("thousands or decimals: 1.250") << "1.250" << false << 0.0;
    QTest::newRow("thousands or decimals: 12.500") << "12.500" << false << 0.0;
    QTest::newRow("a point alone, negative") << "-1.250" << false << 0.0;
    QTest::newRow("as the program prints it") << "1250,5" << true << 1250.5;
    QTest::newRow("three groups") << "1.250.000" << true << 1250000.0;
    QTest::newRow("several groups and a comma") << "1.250.000,25" << true << 1250000.25;
    // Every group after a point must have exactly three digits. "1.250.00" ends in a group of two
    // and "1.25,5" has a group of two, so both are refused.
    QTest::newRow("several groups, one short") << "1.250.00" << false << 0.0;
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("thousands and comma") << "1.250,5" << true << 1250.5;
    QTest::newRow("two thousands groups") << "1.000.000" << true << 1000000.0;
    QTest::newRow("thousands, no decimals") << "12.345,0" << true << 12345.0;
    QTest::newRow("blanks around") << "  1.250,5 " << true << 1250.5;
    QTest::newRow("negative") << "-1" << true << -1.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("group of two") << "1.25,5" << false << 0.0;
    // A leading group of four digits is refused, as is a comma that comes before a point.
    QTest::newRow("leading group of four") << "1250.000,5" << false << 0.0;
    QTest::newRow("comma before point") << "1,250.5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("number and letters") << "2kg" << false << 0.0;
    // Blanks around the number are trimmed, but a blank inside it ("1 250") makes the text
    // invalid, just as letters do.
    QTest::newRow("blank inside") << "1 250" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
  }
  void read() {
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const std::optional<double> value = ReadQuantity(typed.toStdString());
    QCOMPARE(value.has_value(), valid);
    // The value is read only when one is expected, so an empty optional is never dereferenced.
    if (valid) QCOMPARE(*value, expected);
  }

  void format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Whole values print with no comma and never with a thousands separator, which is a form read
    // accepts back.
    QTest::newRow("whole") << 1250.0 << "1250";
    QTest::newRow("one decimal") << 2.5 << "2,5";
    QTest::newRow("rounded to three") << 1.0 / 3.0 << "0,333";
    // 0.0005 gives "0,001", so a half at the third decimal rounds away from zero. 2.9996 rounds to
    // 3.000, and the zero decimals and the comma are dropped, leaving "3".
    QTest::newRow("half away from zero") << 0.0005 << "0,001";
    QTest::newRow("rounds to whole") << 2.9996 << "3";
    QTest::newRow("no thousands separator") << 1234567.25 << "1234567,25";
  }
  void format() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatAdjustedQuantity(value)), expected);
  }
};

QTEST_APPLESS_MAIN(TestQuantity)
#include "test_quantity.moc"
