// SPDX-License-Identifier: MIT
#pragma once

#include "ColorChooser.h"

class QWidget;

namespace kreslitko {

// The colour chooser on Qt's own widget dialog, built anew at each opening. Its custom colours
// come from and go back to the caller only; TApplication::Prepare keeps the dialog away from
// the user's settings.
class QtColorChooser : public ColorChooser {
public:
    explicit QtColorChooser(QWidget* owner) : owner(owner) {}

    std::optional<ColorChoice> Choose(TColor initial, const CustomColorSet& customColors) override;

private:
    QWidget* owner;
};

} // namespace kreslitko
