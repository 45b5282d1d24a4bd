// Tutorial.ini as any bytes: the reader never fails, and the placement it gives is written
// out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/manual_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ManualPlacement placement = ParseManualPlacement(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ParseManualPlacement(ManualPlacementText(placement), ManualPlacement{1, 2, 3, 4}) != placement) std::abort();
  return 0;
}
