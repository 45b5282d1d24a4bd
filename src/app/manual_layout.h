#pragma once
// The manual window's controls for its outer size: the page text and the subject follow
// the width, the text and the page buttons the height; the buttons share the width.
struct ManualLayout {
  int textHeight;
  int textWidth;
  int subjectWidth;
  int buttonsTop;
  int previousWidth;
  int nextLeft;
  int nextWidth;
};

// Half the width, rounded to the nearest whole number, an exact half to the even one.
int HalfWidth(int width);
ManualLayout LayOutManual(int outerWidth, int outerHeight);
