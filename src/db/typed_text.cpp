/*
 * Converts between scaled integers and decimal-comma text, and parses dates with an optional time.
 * Decimals never pass through floating point: text is built from the digits of the units, and
 * parsing collects digits into a string that is turned into units.
 */
#include "db/typed_text.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text.h"

// Example: units -1050 at 2 decimals gives digits "1050", whole "10" and fraction "50" trimmed to
// "5", so the result is "-10,5".
std::string ExactDecimalText(int64_t units, int decimals) {
  const bool negative = units < 0;
  // Magnitude without overflow for INT64_MIN.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(units) : uint64_t(units);
  std::string digits = std::to_string(magnitude);
  if (decimals <= 0) return (negative ? "-" : "") + digits;
  // Pads so at least one digit stays before the comma: units 5 at 3 decimals becomes "0005", whole
  // "0", fraction "005", giving "0,005".
  if (int(digits.size()) <= decimals) digits.insert(0, std::size_t(decimals - int(digits.size()) + 1), '0');
  std::string whole = digits.substr(0, digits.size() - std::size_t(decimals));
  std::string fraction = digits.substr(digits.size() - std::size_t(decimals));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "," + fraction;
  return text;
}

std::optional<int64_t> ParseExactDecimal(std::string_view text, int decimals) {
  const std::string t = TrimSpaces(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  std::string whole, fraction;
  bool separator = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      (separator ? fraction : whole) += c;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
    } else {
      return std::nullopt;
    }
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  // Leading zeros are removed but one digit is always kept: "007" becomes "7" and "000" becomes
  // "0".
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));  // all leading zeros at once
  bool roundUp = false;
  if (int(fraction.size()) > decimals) {
    // Example: "2,345" at 2 decimals keeps "34" and rounds up on '5', giving 234 + 1 = 235 units.
    roundUp = fraction[std::size_t(decimals)] >= '5';
    fraction.resize(std::size_t(decimals));
  }
  // Short fractions are padded: "1,5" at 2 decimals gives digits "150", so 150 units.
  fraction.append(std::size_t(decimals) - fraction.size(), '0');
  const std::string digits = whole + fraction;
  if (digits.size() > 18) return std::nullopt;  // beyond NUMERIC(18)
  int64_t units = digits.empty() ? 0 : std::stoll(digits);
  // Rounding 18 nines up would give a nineteenth digit, which no NUMERIC(18) holds.
  if (roundUp && ++units > 999'999'999'999'999'999) return std::nullopt;
  return negative ? -units : units;
}

bool BlankDateText(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '_' && c != '/' && c != ':') return false;
  return true;
}

// Splits at the first space: the part before it is the date, and the trimmed rest is the time.
// "10:30" gives parts 10, 30 and 0; seconds default to 0.
std::optional<DateTime> ParseDateTimeBr(std::string_view text) {
  std::string t = TrimSpaces(text);
  std::string datePart = t, timePart;
  const std::size_t space = t.find(' ');
  if (space != std::string::npos) {
    datePart = t.substr(0, space);
    timePart = TrimSpaces(std::string_view(t).substr(space + 1));
  }
  const std::optional<int32_t> days = ParseDateBr(datePart, CurrentYear());
  if (!days) return std::nullopt;
  DateTime when{*days, 0};
  if (!timePart.empty()) {
    // Two or three parts, each a whole number in its range, checked before it is narrowed.
    const long long limits[3] = {23, 59, 59};
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t colon = timePart.find(':', start);
      const std::string piece = timePart.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      const std::optional<long long> n = ParseWholeNumber(piece);
      // count reaches 3 only when a fourth piece follows, which rejects the text; each piece must
      // be present and within 23, 59 or 59.
      if (count == 3 || !n || piece.empty() || *n < 0 || *n > limits[count]) return std::nullopt;
      parts[count++] = int(*n);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    if (count < 2) return std::nullopt;
    when.ticks = TicksFromTime(parts[0], parts[1], parts[2]);
  }
  return when;
}
