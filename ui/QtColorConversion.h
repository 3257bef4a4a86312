#pragma once

#include "DrawingSurface.h"

#include <QColor>

namespace kreslitko {

// The one place where the program's 0x00BBGGRR colours and Qt's colours meet.

inline QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

inline TColor ToTColor(const QColor& color) {
    return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
           static_cast<TColor>(color.blue()) << 16;
}

} // namespace kreslitko
