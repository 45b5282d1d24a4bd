#pragma once
// The quantity of a loss as the user types it and as the unit adjustment writes it.
#include <optional>
#include <string>
#include <string_view>

// The message for a quantity that is not a number, zero or negative.
extern const char* const kInvalidQuantity;

// A typed quantity read the way a Brazilian user means it: blanks around it ignored, a
// decimal comma, points before the comma as thousands separators in groups of three
// ("1.250,5" is 1250.5, "1.000.000" is a million). Without a comma a single point is the
// decimal separator, as everywhere in the program ("2.5" is 2.5). Nothing else is a number.
std::optional<double> ReadQuantity(std::string_view text);

// The quantity with at most three decimals, rounded half away from zero, no trailing zeros
// and no thousands separator ("1250", "2,5", "0,333").
std::string FormatAdjustedQuantity(double value);
