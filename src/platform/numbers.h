#pragma once
// Brazilian number texts: decimal comma, no thousands separator.
#include <optional>
#include <string>
#include <string_view>

// `decimals` digits after the comma, rounded half away from zero.
std::string FormatDecimalBr(double value, int decimals);
// The shortest text that reads back to the value, with a comma ("1,5", "2", "0,125").
std::string FormatNumberBr(double value);
// Accepts a comma or a point as the decimal separator, optional sign, surrounding spaces.
std::optional<double> ParseDecimalBr(std::string_view text);
// Whole number in decimal with an optional minus sign (surrounding spaces allowed).
std::optional<long long> ParseWholeNumber(std::string_view text);
