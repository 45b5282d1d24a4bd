// Tutorial.ini as any bytes: the reader never fails, the placement it gives is written
// out and read back the same, and fitted to a screen it lies on that screen (as the window
// takes it), fitted again it stays as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/manual_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ManualPlacement placement = ParseManualPlacement(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ParseManualPlacement(ManualPlacementText(placement), ManualPlacement{1, 2, 3, 4}) != placement) std::abort();
  const ScreenArea screen{-1280, 0, 1280, 1024};
  const ManualPlacement fitted = FitToScreen(placement, screen);
  if (fitted.width > screen.width || fitted.height > screen.height || fitted.top < screen.top ||
      fitted.top >= screen.top + screen.height || fitted.left >= screen.left + screen.width ||
      fitted.left + fitted.width <= screen.left)
    std::abort();
  if (FitToScreen(fitted, screen) != fitted) std::abort();
  return 0;
}
