// SPDX-License-Identifier: MIT
#pragma once

#include "ColorChooser.h"

#include <deque>
#include <vector>

namespace kreslitko::testing {

// A colour chooser that answers from a script and remembers how each opening was preselected.
class ScriptedChooser : public ColorChooser {
public:
    struct Opening {
        TColor initial;
        CustomColorSet customColors;
    };

    // The next opening confirms this choice, or cancels when given nothing.
    void Answer(std::optional<ColorChoice> choice) { answers.push_back(choice); }

    std::optional<ColorChoice> Choose(TColor initial, const CustomColorSet& customColors) override {
        openings.push_back({initial, customColors});
        if (answers.empty()) {
            return std::nullopt;
        }
        const std::optional<ColorChoice> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    [[nodiscard]] const std::vector<Opening>& Openings() const { return openings; }

private:
    std::deque<std::optional<ColorChoice>> answers;
    std::vector<Opening> openings;
};

} // namespace kreslitko::testing
