#pragma once
// Dates and times as the database keeps them: a day number counted from 17 Nov 1858
// (Firebird's date origin) and ten-thousandths of a second since midnight.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  int32_t days = 0;     // day number, 0 = 17/11/1858
  uint32_t ticks = 0;   // 1/10000 s since midnight
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

struct CivilDate { int year = 0, month = 0, day = 0; };

int32_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(int32_t days);
uint32_t TicksFromTime(int hour, int minute, int second, int tenThousandths = 0);

DateTime Now();          // local date and time
int32_t Today();         // local date, day number
int CurrentYear();

// dd/mm/yy, the way dates are shown.
std::string FormatDateBr(int32_t days);
// hh:nn:ss, 24-hour clock.
std::string FormatTimeBr(uint32_t ticks);
// mm/dd/yy, the way dates are written into SQL text.
std::string FormatDateSql(int32_t days);
// Reads d/m/yy or dd/mm/yyyy (separator '/'; spaces around parts allowed). A two-digit
// year falls in the window of 50 years before and 49 after `currentYear`. Empty when the
// text is not a valid date.
std::optional<int32_t> ParseDateBr(std::string_view text, int currentYear);
