/*
 * Converts a colour number from the configuration into a QColor. When the high bit is clear, the
 * low three bytes are red, green and blue, lowest first. When it is set, the low byte selects a
 * role of the application's current palette, so these colours follow the active palette.
 */
#include "ui/losses/screen_color.h"

#include <QApplication>
#include <QPalette>

QColor ScreenColor(int32_t windowsColor) {
  const auto value = static_cast<uint32_t>(windowsColor);
  // For example, 0x00102030 gives red 0x30, green 0x20 and blue 0x10. Any bits in the top byte
  // below the high bit are ignored.
  if ((value & 0x80000000u) == 0) return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  const QPalette palette = QApplication::palette();
  switch (value & 0xFF) {
    case 5: return palette.color(QPalette::Base);             // window background
    case 8: return palette.color(QPalette::Text);             // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 16: return palette.color(QPalette::Mid);             // button shadow
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);           // button highlight
    case 21: return palette.color(QPalette::Shadow);
    case 23: return palette.color(QPalette::ToolTipText);     // info text
    case 24: return palette.color(QPalette::ToolTipBase);     // info background
    // Any index not listed above, such as 15, falls back to the button colour.
    default: return palette.color(QPalette::Button);          // button face and the rest
  }
}
