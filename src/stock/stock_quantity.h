#pragma once
// Quantities and balances of the stock path as exact decimals: whole numbers of
// hundred-millionths, the eight decimals the quantity and balance columns keep, so a
// write-down and its give-back cancel out to the last digit. A conversion between units
// that needs more decimals rounds half away from zero.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/value.h"

constexpr int kStockScale = -8;

// A column's value in hundred-millionths (null: 0).
int64_t StockAmount(const Value& value);
Value StockValue(int64_t amount);
// "2,5", "1250": the amount as the messages and the trace show it.
std::string FormatStockAmount(int64_t amount);

// `amount` counted in `fromUnit` expressed in `toUnit`. Units of one kind convert by their
// powers of ten (KG, G, MG, MCG; L, ML, MCL; MIL, UN); a mass and a volume convert through
// the component's density (grams per millilitre, in hundred-millionths). Units compare
// without regard to case; equal, empty or unknown units, or a count against a mass or a
// volume, leave the amount as it is. Empty only when a mass meets a volume and there is no
// density (0 or less).
std::optional<int64_t> ConvertStockAmount(int64_t amount, std::string_view fromUnit, std::string_view toUnit,
                                          int64_t density);
// True when the two units are a mass and a volume (in either order).
bool NeedsDensity(std::string_view fromUnit, std::string_view toUnit);
