/*
 * Writes and reads numbers with a decimal comma. The formatters start from std::to_chars' shortest
 * fixed text, whose digits read back to the same double, and FormatDecimalBr rounds on that text
 * digit by digit rather than on the binary value. The parsers trim spaces, take the sign
 * themselves and leave the conversion to std::from_chars, refusing a text it does not consume
 * whole.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-INF" : "INF";
}

std::string_view TrimmedSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string FormatDecimalBr(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  // Rounded from the shortest decimal text of the value, the number the user sees:
  // 2,675 gives 2,68 although the nearest double lies just below it.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  std::string digits(buf, res.ptr);  // e.g. "2.675" or "12"
  std::string whole = digits, fraction;
  if (std::size_t point = digits.find('.'); point != std::string::npos) {
    whole = digits.substr(0, point);
    fraction = digits.substr(point + 1);
  }
  // Only the first dropped digit decides: with 2 decimals, "2.675" has fraction "675", and the '5'
  // at index 2 rounds up.
  const bool roundUp =
      fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string number = whole + fraction;  // all kept digits, no point
  // The carry runs leftward over nines: 9,995 to 2 decimals keeps "999", which becomes "000",
  // gains a leading 1 and prints "10,00".
  if (roundUp) {
    std::size_t i = number.size();
    while (i > 0 && number[i - 1] == '9') number[--i] = '0';
    if (i == 0)
      number.insert(number.begin(), '1');
    else
      ++number[i - 1];
  }
  std::string out;
  // A result that rounds to all zeros gets no minus: -0,001 to 2 decimals prints "0,00".
  if (std::signbit(value) && number.find_first_not_of('0') != std::string::npos) out += '-';
  out += number.substr(0, number.size() - decimals);
  if (decimals > 0) {
    out += ',';
    out += number.substr(number.size() - decimals);
  }
  return out;
}

std::string FormatNumberBr(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  // Plain digits for every quantity the database can hold (8 decimals); exponent form
  // only for values far outside.
  const auto format = magnitude >= 1e-10 && magnitude < 1e21 ? std::chars_format::fixed
                                                            : std::chars_format::scientific;
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, format);
  std::string out(buf, res.ptr);
  for (char& c : out) {
    if (c == '.') c = ',';
    if (c == 'e') c = 'E';
  }
  return out;
}

std::optional<double> ParseDecimalBr(std::string_view text) {
  text = TrimmedSpaces(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::string plain;
  int digitCount = 0, separators = 0;
  // Both separators become '.', the one from_chars reads, so "1,5" and "1.5" both give 1.5;
  // "1.000,5" has two separators and is refused.
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digitCount;
      plain += c;
    } else if (c == ',' || c == '.') {
      ++separators;
      plain += '.';
    } else {
      return std::nullopt;
    }
  }
  if (digitCount == 0 || separators > 1) return std::nullopt;
  double value = 0;
  auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                             std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
  text = TrimmedSpaces(text);
  // A plus sign is refused here, although ParseDecimalBr accepts one. A value beyond long long
  // makes from_chars report an error, and nothing is returned.
  if (text.empty() || text[0] == '+') return std::nullopt;
  long long value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}
