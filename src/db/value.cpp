/*
 * Arithmetic and comparison for Value. A Scaled number is an int64 whose negative scale counts its
 * decimals: 1234 at scale -2 means 12.34.
 */
#include "db/value.h"

#include <cmath>

// Returns 1 for n of 0 or less.
int64_t PowerOfTen(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Adding decimals multiplies: 5 at scale 0 becomes 500 at scale -2. Dropping decimals divides with
// rounding: 1235 at scale -3 to -2 gives quotient 123 and remainder 5, and 2*5 >= 10 rounds to
// 124; -1235 gives -124.
int64_t Rescale(int64_t number, int fromScale, int toScale) {
  if (fromScale == toScale) return number;
  if (toScale < fromScale) return number * PowerOfTen(fromScale - toScale);
  // Dropping decimals: round half away from zero.
  const int64_t divisor = PowerOfTen(toScale - fromScale);
  const int64_t quotient = number / divisor;
  const int64_t remainder = number % divisor;
  if (2 * (remainder < 0 ? -remainder : remainder) >= divisor) return quotient + (number < 0 ? -1 : 1);
  return quotient;
}

int64_t ScaledFromDouble(double value, int scale) {
  const long double scaled = static_cast<long double>(value) * PowerOfTen(-scale);
  return static_cast<int64_t>(std::llround(scaled));  // llround rounds half away from zero
}

double Value::toDouble() const {
  switch (kind) {
    case Scaled: return scale == 0 ? double(number) : double(static_cast<long double>(number) / PowerOfTen(-scale));
    case Double: return real;
    case Date: return when.days;
    // Ticks count fractions of a day, 864,000,000 per day, so half a day adds 0.5.
    case Timestamp: return when.days + when.ticks / 864000000.0;
    default: return 0.0;
  }
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Value::Null: return true;
    case Value::Text:
    case Value::Blob: return a.bytes == b.bytes;
    case Value::Scaled: {
      // Compares at the finer of the two scales: 15 at -1 and 150 at -2 are both 150, so 1,5
      // equals 1,50.
      const int scale = a.scale < b.scale ? a.scale : b.scale;
      return Rescale(a.number, a.scale, scale) == Rescale(b.number, b.scale, scale);
    }
    case Value::Double: return a.real == b.real;
    case Value::Date:
    case Value::Timestamp: return a.when == b.when;
  }
  return false;
}
