// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"

#include <array>
#include <optional>

namespace kreslitko {

// The chooser's sixteen custom colour slots; an empty slot has never been set.
using CustomColorSet = std::array<std::optional<TColor>, 16>;

struct ColorChoice {
    TColor color;
    CustomColorSet customColors;
};

// Shows the system's colour chooser modally.
class ColorChooser {
public:
    ColorChooser() = default;
    ColorChooser(const ColorChooser&) = delete;
    ColorChooser& operator=(const ColorChooser&) = delete;
    virtual ~ColorChooser() = default;

    // Opens with initial preselected and the given custom colours; gives the chosen colour
    // (plain RGB) and the custom colours as they then stand when the user confirms, nothing
    // when the user cancels or the chooser cannot be shown.
    virtual std::optional<ColorChoice> Choose(TColor initial,
                                              const CustomColorSet& customColors) = 0;
};

} // namespace kreslitko
