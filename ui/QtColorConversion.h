// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"

#include <QColor>

namespace kreslitko {

// The one place where the program's 0x00BBGGRR colours and Qt's colours meet.

inline QColor ToQColor(TColor color) {
    const RgbParts parts = RgbPartsOf(color);
    return QColor(parts.red, parts.green, parts.blue);
}

inline TColor ToTColor(const QColor& color) {
    const QRgb rgb = color.rgb();
    return ColorFromRgb({static_cast<std::uint8_t>(qRed(rgb)),
                         static_cast<std::uint8_t>(qGreen(rgb)),
                         static_cast<std::uint8_t>(qBlue(rgb))});
}

} // namespace kreslitko
