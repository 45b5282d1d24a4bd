#pragma once
// The fonts of the loss screen's fields, buttons and lists: Arial, or the closest sans serif.
#include <QFont>

inline QFont ArialFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}
