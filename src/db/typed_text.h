#pragma once
// The texts a user types into, and reads from, numeric and date fields: exact decimals
// with a decimal comma, and dates with an optional time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dates.h"

// Exact decimal text of units * 10^-decimals: decimal comma, trailing zeros dropped.
std::string ExactDecimalText(int64_t units, int decimals);
// Reads a decimal text (comma or point, optional sign, surrounding blanks) exactly into
// units at `decimals` digits, rounding dropped digits half away from zero. Empty when the
// text is no number or does not fit NUMERIC(18).
std::optional<int64_t> ParseExactDecimal(std::string_view text, int decimals);
// The empty date mask ("  /  /  ", blanks, '_', '/' and ':' only).
bool BlankDateText(std::string_view text);
// "dd/mm/yy" or "dd/mm/yyyy", optionally followed by " hh:nn" or " hh:nn:ss". Empty when the
// text is no valid date or time.
std::optional<DateTime> ParseDateTimeBr(std::string_view text);
