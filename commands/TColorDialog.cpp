// SPDX-License-Identifier: MIT
#include "TColorDialog.h"

namespace kreslitko {

bool TColorDialog::Execute() {
    const std::optional<ColorChoice> choice = chooser.Choose(color, customColors);
    if (!choice) {
        return false;
    }
    color = ColorFromRgb(RgbPartsOf(choice->color)); // plain RGB: the top byte cleared
    customColors = choice->customColors;
    return true;
}

} // namespace kreslitko
