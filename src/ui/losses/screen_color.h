#pragma once
// The colour numbers of the suite's configuration (COR DE FUNDO DAS TELAS) as screen
// colours: red + 256 * green + 65536 * blue, or a Windows system colour code (high bit
// set, the colour's index in the low byte) taken from the application's palette.
#include <QColor>
#include <cstdint>

QColor ScreenColor(int32_t windowsColor);

// The fixed colours the screens paint captions, labels and buttons with.
inline const QColor kScreenNavy(0x00, 0x00, 0x80);
inline const QColor kScreenRed(0xFF, 0x00, 0x00);
