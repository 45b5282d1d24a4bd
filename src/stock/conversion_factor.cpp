#include "stock/conversion_factor.h"

#include <string>

#include "platform/text.h"

namespace {

struct UnitStep {
  const char* larger;   // the unit a thousand of the smaller one make
  const char* smaller;
};

// Neighbouring units, each a thousand of the next.
constexpr UnitStep kSteps[] = {
    {"KG", "G"}, {"G", "MG"}, {"MG", "MCG"}, {"MIL", "UN"}, {"ML", "MCL"}, {"L", "ML"},
};

}  // namespace

double ConversionFactor(std::string_view lotUnit, std::string_view lossUnit) {
  if (lotUnit.empty()) return 1;
  const std::string lot = UpperAscii(lotUnit);
  const std::string loss = UpperAscii(lossUnit);
  for (const UnitStep& step : kSteps) {
    // A loss in the smaller unit on a lot in the larger one: 500 G are 0.5 KG.
    if (lot == step.larger && loss == step.smaller) return 0.001;
    if (lot == step.smaller && loss == step.larger) return 1000;
  }
  return 1;
}
