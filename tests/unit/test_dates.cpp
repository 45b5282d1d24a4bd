/*
 * Tests the date and time helpers, which count days from 17/11/1858 as day 0, with earlier dates
 * negative. They cover the day numbering in both directions, time ticks, the dd/mm/yy and mm/dd/yy
 * text forms, and the parser with its two-digit-year window. Round trips are checked by walking
 * every day from 0001 to 9999 and every day of one parsing window. Now, Today and CurrentYear are
 * compared with the local clock.
 */
#include <QtTest>

#include "platform/dates.h"

// Lets std::optional<int32_t> serve as a column type in parse_data, so a row can expect either a
// day or no date at all.
Q_DECLARE_METATYPE(std::optional<int32_t>)

class TestDates : public QObject {
  Q_OBJECT
 private slots:
  void dayNumbers_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("days");
    // Each row is checked both ways: the date must give this number and the number must give this
    // date back.
    QTest::newRow("origin") << 1858 << 11 << 17 << 0;
    QTest::newRow("day before origin") << 1858 << 11 << 16 << -1;
    QTest::newRow("unix epoch") << 1970 << 1 << 1 << 40587;
    QTest::newRow("2000-01-01") << 2000 << 1 << 1 << 51544;
    // The leap day and 1 March 2000 are one number apart (51603, 51604), so February 2000 has
    // exactly 29 days.
    QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 51603;
    QTest::newRow("2000-03-01") << 2000 << 3 << 1 << 51604;
    // The first day of year 1 lies far below zero, so the conversion must handle large negative
    // numbers.
    QTest::newRow("first day") << 1 << 1 << 1 << -678575;
  }
  void dayNumbers() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, days);
    QCOMPARE(DaysFromCivil(year, month, day), days);
    const CivilDate c = CivilFromDays(days);
    QCOMPARE(c.year, year);
    QCOMPARE(c.month, month);
    QCOMPARE(c.day, day);
  }

  // Walks every day from 01/01/0001 to 31/12/9999: consecutive numbers, valid dates.
  void roundTripOfDayNumbers() {
    // Both ends are computed rather than written out, so the walk follows whatever numbering
    // DaysFromCivil uses.
    const int32_t first = DaysFromCivil(1, 1, 1);
    const int32_t last = DaysFromCivil(9999, 12, 31);
    CivilDate previous = CivilFromDays(first);
    for (int32_t d = first + 1; d <= last; ++d) {
      const CivilDate c = CivilFromDays(d);
      // A day is accepted as the successor in three cases: the next day of the same month, day 1
      // of the next month, or 1 January after a December. DaysFromCivil must also map it back to
      // d, so a skipped or doubled date fails at once.
      const bool next = (c.year == previous.year && c.month == previous.month && c.day == previous.day + 1) ||
                        (c.year == previous.year && c.month == previous.month + 1 && c.day == 1) ||
                        (c.year == previous.year + 1 && c.month == 1 && c.day == 1 && previous.month == 12);
      if (!next || DaysFromCivil(c.year, c.month, c.day) != d)
        QFAIL(qPrintable(QString("day %1 -> %2-%3-%4").arg(d).arg(c.year).arg(c.month).arg(c.day)));
      previous = c;
    }
    // Shows that the walk reached year 9999 rather than stopping early.
    QCOMPARE(previous.year, 9999);
  }

  void ticks() {
    QCOMPARE(TicksFromTime(0, 0, 0), 0u);
    // The fourth argument counts ten-thousandths of a second: 23:59:59 is 86399 seconds, and 86399
    // × 10000 + 9999 gives 863999999.
    QCOMPARE(TicksFromTime(23, 59, 59, 9999), 863999999u);
    QCOMPARE(FormatTimeBr(TicksFromTime(23, 59, 59, 9999)), std::string("23:59:59"));
    // The fraction is cut off, not rounded: 5000 ten-thousandths is half a second, yet the time
    // still shows 03.
    QCOMPARE(FormatTimeBr(TicksFromTime(7, 5, 3, 5000)), std::string("07:05:03"));
    QCOMPARE(FormatTimeBr(0), std::string("00:00:00"));
  }

  void formats_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("br");
    QTest::addColumn<QString>("sql");
    // br is day/month/year and sql is month/day/year, both with a two-digit year.
    QTest::newRow("2026") << 2026 << 3 << 5 << "05/03/26" << "03/05/26";
    QTest::newRow("1999") << 1999 << 12 << 31 << "31/12/99" << "12/31/99";
    QTest::newRow("2000") << 2000 << 1 << 1 << "01/01/00" << "01/01/00";
    QTest::newRow("origin") << 1858 << 11 << 17 << "17/11/58" << "11/17/58";
  }
  void formats() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, br);
    QFETCH(QString, sql);
    const int32_t days = DaysFromCivil(year, month, day);
    QCOMPARE(QString::fromStdString(FormatDateBr(days)), br);
    QCOMPARE(QString::fromStdString(FormatDateSql(days)), sql);
  }

  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<std::optional<int32_t>>("expected");
    auto day = [](int y, int m, int d) { return std::optional<int32_t>(DaysFromCivil(y, m, d)); };
    const std::optional<int32_t> none;
    QTest::newRow("dd/mm/yy") << "05/03/26" << 2026 << day(2026, 3, 5);
    QTest::newRow("d/m/yy") << "5/3/26" << 2026 << day(2026, 3, 5);
    QTest::newRow("dd/mm/yyyy") << "05/03/2026" << 2026 << day(2026, 3, 5);
    QTest::newRow("four-digit year outside window") << "01/01/1900" << 2026 << day(1900, 1, 1);
    QTest::newRow("spaces around parts") << " 5 / 3 / 26 " << 2026 << day(2026, 3, 5);
    // A one-digit year is also placed in the window: 5 becomes 2005 with 2026 as the current year.
    QTest::newRow("one-digit year") << "01/01/5" << 2026 << day(2005, 1, 1);
    QTest::newRow("leap day") << "29/02/24" << 2026 << day(2024, 2, 29);
    // Window of 2026: 1976 .. 2075.
    QTest::newRow("window low edge") << "01/01/76" << 2026 << day(1976, 1, 1);
    QTest::newRow("window high edge") << "31/12/75" << 2026 << day(2075, 12, 31);
    // Window of 2000: 1950 .. 2049.
    QTest::newRow("2000 low edge") << "01/01/50" << 2000 << day(1950, 1, 1);
    QTest::newRow("2000 high edge") << "31/12/49" << 2000 << day(2049, 12, 31);
    QTest::newRow("2000 year 00") << "01/01/00" << 2000 << day(2000, 1, 1);
    // Window of 2050: 2000 .. 2099.
    QTest::newRow("2050 low edge") << "01/01/00" << 2050 << day(2000, 1, 1);
    QTest::newRow("2050 high edge") << "01/01/99" << 2050 << day(2099, 1, 1);

    // Every row from here on must give no date: impossible days, months or years, unfilled mask
    // characters, wrong part counts, wrong separators, digit counts other than 1-2 for day and
    // month or 1, 2 or 4 for the year, and signs, letters or spaces inside a part.
    QTest::newRow("31 Feb") << "31/02/26" << 2026 << none;
    QTest::newRow("29 Feb not leap") << "29/02/25" << 2026 << none;
    QTest::newRow("29 Feb 1900") << "29/02/1900" << 2026 << none;
    QTest::newRow("month 13") << "01/13/26" << 2026 << none;
    QTest::newRow("day 0") << "00/01/26" << 2026 << none;
    QTest::newRow("month 0") << "01/00/26" << 2026 << none;
    QTest::newRow("year 0000") << "01/01/0000" << 2026 << none;
    QTest::newRow("empty mask") << "__/__/__" << 2026 << none;
    QTest::newRow("half-filled mask") << "1_/03/26" << 2026 << none;
    QTest::newRow("mask spaces") << "  /  /  " << 2026 << none;
    QTest::newRow("empty") << "" << 2026 << none;
    QTest::newRow("empty part") << "1//26" << 2026 << none;
    QTest::newRow("two parts") << "01/02" << 2026 << none;
    QTest::newRow("four parts") << "01/02/26/1" << 2026 << none;
    QTest::newRow("dashes") << "01-02-26" << 2026 << none;
    QTest::newRow("three-digit day") << "001/02/26" << 2026 << none;
    QTest::newRow("three-digit year") << "01/02/026" << 2026 << none;
    QTest::newRow("five-digit year") << "01/02/20260" << 2026 << none;
    QTest::newRow("letters") << "a1/02/26" << 2026 << none;
    QTest::newRow("sign") << "+1/02/26" << 2026 << none;
    QTest::newRow("space inside part") << "1 1/02/26" << 2026 << none;
  }
  void parse() {
    QFETCH(QString, text);
    QFETCH(int, currentYear);
    QFETCH(std::optional<int32_t>, expected);
    const std::optional<int32_t> parsed = ParseDateBr(text.toStdString(), currentYear);
    QCOMPARE(parsed.has_value(), expected.has_value());
    // The days are compared through their dd/mm/yy text plus the full year, so a failure names
    // readable dates and still tells centuries apart.
    if (expected) QCOMPARE(QString::fromStdString(FormatDateBr(*parsed)) + " " + QString::number(CivilFromDays(*parsed).year),
                           QString::fromStdString(FormatDateBr(*expected)) + " " + QString::number(CivilFromDays(*expected).year));
  }

  // What is shown reads back to the same day, for every day of the window.
  void formatParseRoundTrip() {
    const int year = 2026;
    // The loop covers exactly the window of 2026. Outside it a two-digit year would read back in
    // another century.
    for (int32_t d = DaysFromCivil(year - 50, 1, 1); d <= DaysFromCivil(year + 49, 12, 31); ++d)
      if (ParseDateBr(FormatDateBr(d), year) != d) QFAIL(FormatDateBr(d).c_str());
  }

  void nowIsLocalTime() {
    const DateTime now = Now();
    const QDateTime qt = QDateTime::currentDateTime();
    const QDate date = qt.date();
    // Tolerates a change of day between the two readings.
    QVERIFY(now.days == DaysFromCivil(date.year(), date.month(), date.day()) ||
            now.days + 1 == DaysFromCivil(date.year(), date.month(), date.day()));
    QVERIFY(now.ticks < TicksFromTime(24, 0, 0));
    // Today() is read after Now(), so it can only be the same day or later.
    QVERIFY(Today() >= now.days);
    QVERIFY(CurrentYear() >= CivilFromDays(now.days).year);
  }
};

QTEST_GUILESS_MAIN(TestDates)
#include "test_dates.moc"
