// Typed dates, times and quantities as any bytes: a text that is read reads back the same
// when written out again, and nothing else happens to a text that is refused.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/quantity.h"
#include "db/typed_text.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace {

// dd/mm/yyyy: the year in full, so reading it back does not depend on the two-digit window.
std::string LongDate(int32_t days) {
  const CivilDate date = CivilFromDays(days);
  std::string year = std::to_string(date.year);
  year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
  return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + year;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto units = ParseExactDecimal(text, 8)) {
    if (ParseExactDecimal(ExactDecimalText(*units, 8), 8) != units) std::abort();
  }
  if (const auto when = ParseDateTimeBr(text)) {
    if (when->ticks >= 24u * 3600u * 10000u) std::abort();
    const auto again = ParseDateTimeBr(LongDate(when->days) + " " + FormatTimeBr(when->ticks));
    if (again != when) std::abort();
  }
  if (const auto day = ParseDateBr(text, 2026)) {
    if (ParseDateBr(LongDate(*day), 2026) != day) std::abort();
  }
  if (const auto quantity = ReadQuantity(text)) {
    // A quantity read is a finite number; written with three decimals it reads back within
    // the rounding of those decimals, plus what a double cannot hold at that size (a few
    // units in the last place: near 10^11 that is already some 10^-5).
    if (!std::isfinite(*quantity)) std::abort();
    if (*quantity < 1e12 && *quantity > -1e12) {
      const auto again = ReadQuantity(FormatAdjustedQuantity(*quantity));
      const double tolerance = 0.0005 + std::fabs(*quantity) * 8 * DBL_EPSILON;
      if (!again || std::fabs(*again - *quantity) > tolerance) std::abort();
    }
  }
  ParseDecimalBr(text);
  ParseWholeNumber(text);
  return 0;
}
