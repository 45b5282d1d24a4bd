/*
 * Converts between civil dates and day numbers counted from 17/11/1858, reads the local clock into
 * a day number and ten-thousandths of a second, and formats and parses dates with two-digit years.
 * Every conversion goes through Unix days (days from 01/01/1970) and shifts by
 * kOriginFromUnixEpoch, so day 0 is 17/11/1858 and 01/01/1970 is day 40587. Parsing checks the day
 * against the month's length before converting, so CivilFromDays of a parsed date gives back the
 * parts typed.
 */
#include "platform/dates.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Days of 17/11/1858 counted from 01/01/1970.
constexpr int64_t kOriginFromUnixEpoch = -40587;

// Proleptic Gregorian calendar, days since 01/01/1970 (eras of 400 years).
int64_t UnixDaysFromCivil(int64_t y, int m, int d) {
  // Counts the year from March, so February and its leap day fall at the year's end; January 2000
  // is counted as late in 1999.
  y -= m <= 2;
  // 146097 is the number of days in 400 Gregorian years; subtracting 399 first makes the division
  // round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 1 March of year 0 to 01/01/1970, so UnixDaysFromCivil(1970, 1, 1)
  // gives 0.
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Keeps a negative year's digits positive: -1 gives 99, and 2024 gives 24.
int TwoDigits(int value) { return ((value % 100) + 100) % 100; }

std::tm LocalNow(long* nanoseconds) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  if (nanoseconds) *nanoseconds = ts.tv_nsec;
  return local;
}

// One part of a typed date: digits only, spaces around allowed; -1 when it is not that.
int ReadPart(std::string_view part, std::size_t maxDigits, std::size_t* digitCount) {
  // An empty or all-space part is refused, as is one longer than maxDigits once trimmed.
  std::size_t first = part.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  std::size_t last = part.find_last_not_of(' ');
  part = part.substr(first, last - first + 1);
  if (part.size() > maxDigits) return -1;
  int value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  *digitCount = part.size();
  return value;
}

}  // namespace

int32_t DaysFromCivil(int year, int month, int day) {
  return static_cast<int32_t>(UnixDaysFromCivil(year, month, day) - kOriginFromUnixEpoch);
}

CivilDate CivilFromDays(int32_t days) {
  const int64_t z = static_cast<int64_t>(days) + kOriginFromUnixEpoch + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

// There are 10000 ticks per second, so 23:59:59 gives 863990000, well inside uint32_t.
uint32_t TicksFromTime(int hour, int minute, int second, int tenThousandths) {
  return static_cast<uint32_t>(((hour * 60 + minute) * 60 + second)) * 10000u +
         static_cast<uint32_t>(tenThousandths);
}

DateTime Now() {
  long ns = 0;
  const std::tm t = LocalNow(&ns);
  DateTime now;
  // The ticks below take ns / 100000 because 100000 nanoseconds make one ten-thousandth of a
  // second.
  now.days = DaysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  // A leap second (tm_sec 60) stays within the day.
  now.ticks = TicksFromTime(t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec,
                            static_cast<int>(ns / 100000));
  return now;
}

int32_t Today() { return Now().days; }

int CurrentYear() { return LocalNow(nullptr).tm_year + 1900; }

std::string FormatDateBr(int32_t days) {
  const CivilDate c = CivilFromDays(days);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", c.day, c.month, TwoDigits(c.year));
  return buf;
}

std::string FormatTimeBr(uint32_t ticks) {
  const uint32_t seconds = ticks / 10000u;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", seconds / 3600u, (seconds / 60u) % 60u,
                seconds % 60u);
  return buf;
}

std::string FormatDateSql(int32_t days) {
  const CivilDate c = CivilFromDays(days);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", c.month, c.day, TwoDigits(c.year));
  return buf;
}

std::optional<int32_t> ParseDateBr(std::string_view text, int currentYear) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = text.find('/', start);
    // With npos as the length, the last part takes the rest of the text. "1/2/24" gives three
    // parts; "1/2" gives two and "1/2/24/" gives four, and both are refused.
    parts.push_back(text.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() != 3) return std::nullopt;

  std::size_t dayDigits = 0, monthDigits = 0, yearDigits = 0;
  const int day = ReadPart(parts[0], 2, &dayDigits);
  const int month = ReadPart(parts[1], 2, &monthDigits);
  int year = ReadPart(parts[2], 4, &yearDigits);
  // A three-digit year is refused. One or two digits take the window below, and four digits are
  // used as typed.
  if (day < 0 || month < 0 || year < 0 || yearDigits == 3) return std::nullopt;

  if (yearDigits <= 2) {
    // The century that puts the year within 50 years before and 49 after the current one.
    const int lowest = currentYear - 50;
    // Example: with currentYear 2024, lowest is 1974 and century 1900, so "80" becomes 1980, while
    // "05" becomes 1905, which is below 1974 and so becomes 2005.
    int century = lowest - ((lowest % 100) + 100) % 100;
    year += century;
    if (year < lowest) year += 100;
  } else if (year == 0) {
    return std::nullopt;
  }
  // Checked only once the year is known, since 29/02 exists only in leap years.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DaysFromCivil(year, month, day);
}
