/*
 * Keeps stock quantities as int64 hundred-millionths and converts them between units. A table
 * gives each unit's kind and power of ten, and a mass-volume change also multiplies or divides by
 * the density at the same scale. The work is done in 128-bit integers and rounded once at the end.
 */
#include "stock/stock_quantity.h"

#include <limits>

#include "platform/numbers.h"
#include "platform/text.h"

namespace {

enum class UnitKind { Mass, Volume, Count };

struct UnitScale {
  const char* name;
  UnitKind kind;
  int exponent;  // the unit is 10^exponent of its kind's base (g, ml, un)
};

// Looked up by trimmed, upper-cased name; an unknown name yields null and the amount passes
// unchanged.
constexpr UnitScale kUnits[] = {
    {"KG", UnitKind::Mass, 3},   {"G", UnitKind::Mass, 0},    {"MG", UnitKind::Mass, -3}, {"MCG", UnitKind::Mass, -6},
    {"L", UnitKind::Volume, 3},  {"ML", UnitKind::Volume, 0}, {"MCL", UnitKind::Volume, -3},
    {"MIL", UnitKind::Count, 3}, {"UN", UnitKind::Count, 0},
};

const UnitScale* Find(std::string_view unit) {
  const std::string upper = UpperAscii(TrimSpaces(unit));
  for (const UnitScale& scale : kUnits)
    if (upper == scale.name) return &scale;
  return nullptr;
}

__int128 PowerOfTen128(int n) {
  __int128 power = 1;
  while (n-- > 0) power *= 10;
  return power;
}

// numerator / denominator, rounded half away from zero, kept within int64.
int64_t RoundedQuotient(__int128 numerator, __int128 denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const bool negative = numerator < 0;
  const __int128 magnitude = negative ? -numerator : numerator;
  // Half away from zero on the magnitude: 5/2 gives (5+1)/2 = 3, and -5/2 gives -3.
  __int128 quotient = (magnitude + denominator / 2) / denominator;
  const __int128 limit = std::numeric_limits<int64_t>::max();
  // Only the magnitude is capped, so a negative result stops at minus the int64 maximum.
  if (quotient > limit) quotient = limit;
  return int64_t(negative ? -quotient : quotient);
}

bool IsMassAndVolume(const UnitScale* a, const UnitScale* b) {
  return a && b && a->kind != UnitKind::Count && b->kind != UnitKind::Count && a->kind != b->kind;
}

}  // namespace

int64_t StockAmount(const Value& value) {
  switch (value.kind) {
    case Value::Scaled: return Rescale(value.number, value.scale, kStockScale);
    case Value::Double: return ScaledFromDouble(value.real, kStockScale);
    // Null and any other kind count as 0.
    default: return 0;
  }
}

Value StockValue(int64_t amount) { return Value::MakeScaled(amount, kStockScale); }

std::string FormatStockAmount(int64_t amount) { return FormatNumberBr(double(amount) / 1e8); }

bool NeedsDensity(std::string_view fromUnit, std::string_view toUnit) {
  return IsMassAndVolume(Find(fromUnit), Find(toUnit));
}

std::optional<int64_t> ConvertStockAmount(int64_t amount, std::string_view fromUnit, std::string_view toUnit,
                                          int64_t density) {
  const UnitScale* from = Find(fromUnit);
  const UnitScale* to = Find(toUnit);
  // These are pointers into the table, so "kg" and "KG" are the same unit.
  if (!from || !to || from == to) return amount;
  if (from->kind != to->kind && (from->kind == UnitKind::Count || to->kind == UnitKind::Count)) return amount;
  __int128 numerator = amount, denominator = 1;
  // 2 KG to G: shift 3, so 2·10^8 becomes 2000·10^8.
  const int shift = from->exponent - to->exponent;
  if (shift >= 0) numerator *= PowerOfTen128(shift);
  else denominator *= PowerOfTen128(-shift);
  if (from->kind != to->kind) {
    if (density <= 0) return std::nullopt;
    const __int128 one = PowerOfTen128(-kStockScale);  // a density of 1 g/ml
    if (from->kind == UnitKind::Mass) {
      // 100 g at 0.5 g/ml (50 000 000): 100·10^8·10^8 / 50 000 000 = 200·10^8, which is 200 ml.
      numerator *= one;  // grams / (grams per millilitre) = millilitres
      denominator *= density;
    } else {
      numerator *= density;
      denominator *= one;
    }
  }
  return RoundedQuotient(numerator, denominator);
}
