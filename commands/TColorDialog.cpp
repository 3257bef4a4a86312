#include "TColorDialog.h"

namespace kreslitko {

bool TColorDialog::Execute() {
    const std::optional<ColorChoice> choice = chooser.Choose(color, customColors);
    if (!choice) {
        return false;
    }
    color = choice->color & 0x00FFFFFFu;
    customColors = choice->customColors;
    return true;
}

} // namespace kreslitko
