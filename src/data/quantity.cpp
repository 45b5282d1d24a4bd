/*
 * Reads a quantity typed in Brazilian notation (comma for decimals, points between thousands) and
 * writes an adjusted quantity back in that notation. ReadQuantity removes the thousands points
 * through WithoutThousands before ParseDecimalBr and refuses a text with one point and no comma as
 * ambiguous. FormatAdjustedQuantity writes three decimals and trims the zeros at the end.
 */
#include "data/quantity.h"

#include <algorithm>
#include <vector>

#include "platform/numbers.h"
#include "platform/text.h"

const char* const kInvalidQuantity = "Valor inv\341lido. Favor corrigir a quantidade.";

namespace {

bool AllDigits(std::string_view text) {
  // An empty group is not digits, so "1..250" or ".250" fails.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "1.250.000" -> "1250000"; empty when the points do not separate groups of three.
std::string WithoutThousands(std::string_view whole) {
  std::vector<std::string_view> groups;
  std::size_t start = 0;
  for (std::size_t point; (point = whole.find('.', start)) != std::string_view::npos; start = point + 1)
    groups.push_back(whole.substr(start, point - start));
  groups.push_back(whole.substr(start));
  std::string digits;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string_view group = groups[i];
    if (!AllDigits(group)) return {};
    // The first group holds one to three digits, later ones exactly three: "1.250.000" passes,
    // "1.25.000" and "1234.000" fail.
    if (i == 0 ? group.size() > 3 : group.size() != 3) return {};
    digits += group;
  }
  return digits;
}

}  // namespace

std::optional<double> ReadQuantity(std::string_view text) {
  const std::string trimmed = TrimSpaces(text);
  std::string_view number = trimmed;
  std::string sign;
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    sign = number.substr(0, 1);
    number.remove_prefix(1);
  }
  const std::size_t comma = number.find(',');
  const std::string_view whole = number.substr(0, comma);
  const std::size_t points = std::count(whole.begin(), whole.end(), '.');
  if (comma == std::string_view::npos && points == 1) return std::nullopt;  // "1.250", "2.5": which one?
  // Without points the trimmed text, sign included, is parsed as typed.
  if (points == 0) return ParseDecimalBr(trimmed);
  const std::string digits = WithoutThousands(whole);
  if (digits.empty()) return std::nullopt;
  // The sign and decimal part are put back around the digits: "-1.250,5" becomes "-1250,5".
  const std::string plain =
      sign + digits + (comma == std::string_view::npos ? std::string() : std::string(number.substr(comma)));
  return ParseDecimalBr(plain);
}

std::string FormatAdjustedQuantity(double value) {
  std::string text = FormatDecimalBr(value, 3);
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == ',') text.pop_back();
  return text;
}
