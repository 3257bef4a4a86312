// SPDX-License-Identifier: MIT
#pragma once

#include "ColorChooser.h"

namespace kreslitko {

// The colour chooser component: remembers the last confirmed colour and the custom colours
// from one opening to the next, for this run only.
class TColorDialog {
public:
    explicit TColorDialog(ColorChooser& chooser) : chooser(chooser) {}

    // True when the user confirmed a colour, which Color() then gives; false leaves both the
    // colour and the custom colours as they were.
    bool Execute();

    [[nodiscard]] TColor Color() const { return color; }
    [[nodiscard]] const CustomColorSet& CustomColors() const { return customColors; }

private:
    ColorChooser& chooser;
    TColor color = clBlack;
    CustomColorSet customColors{};
};

} // namespace kreslitko
