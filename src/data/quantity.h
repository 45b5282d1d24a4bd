#pragma once
// The quantity of a loss as the user types it and as the unit adjustment writes it.
#include <optional>
#include <string>
#include <string_view>

// The message for a quantity that is not a number, zero or negative.
extern const char* const kInvalidQuantity;

// A typed quantity read the way a Brazilian user means it: blanks around it ignored, a
// decimal comma, points only as thousands separators in groups of three, before a comma or
// in several groups ("1.250,5" is 1250.5, "1.250.000" is 1250000). A single point without a
// comma could mean two things ("1.250": 1250 or 1,25; "2.5"), so it is no number: the user
// retypes it with a comma. What the program prints ("1250,5") reads back. Nothing else is
// a number.
std::optional<double> ReadQuantity(std::string_view text);

// The quantity with at most three decimals, rounded half away from zero, no trailing zeros
// and no thousands separator ("1250", "2,5", "0,333").
std::string FormatAdjustedQuantity(double value);
