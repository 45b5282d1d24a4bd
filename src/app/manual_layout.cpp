#include "app/manual_layout.h"

int HalfWidth(int width) {
  const int half = width / 2;  // toward zero
  if (width % 2 == 0) return half;
  // An exact half: to the even neighbour.
  const int other = width > 0 ? half + 1 : half - 1;
  return half % 2 == 0 ? half : other;
}

ManualLayout LayOutManual(int outerWidth, int outerHeight) {
  const int half = HalfWidth(outerWidth);
  return {outerHeight - 130, outerWidth - 24, outerWidth - 24, outerHeight - 60, half - 11, half - 8, half - 11};
}
