#pragma once
// The fonts of the loss screen's fields, buttons and lists (and of the report): Arial, or the
// closest sans serif.
#include <QFont>

inline QFont ArialFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The same in points, for paper (the report's PDF and printing).
inline QFont ArialPointFont(double points, bool bold) {
  QFont font = ArialFont(13, bold);
  font.setPointSizeF(points);
  return font;
}
