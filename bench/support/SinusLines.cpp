// SPDX-License-Identifier: MIT
#include "SinusLines.h"

#include "RecordingImage.h"
#include "Sinus.h"

#include <variant>

namespace kreslitko::bench {

// Runs Sinus on a recording image, then replays the recorded calls, tracking the pen position so
// each LineTo becomes a full segment; other calls are skipped.
std::vector<QLine> SinusLines(QSize picture) {
    testing::RecordingImage recording(picture.width(), picture.height());
    Sinus(recording);
    std::vector<QLine> lines;
    QPoint from;
    for (const auto& call : recording.Calls()) {
        if (const auto* move = std::get_if<testing::MoveTo>(&call)) {
            from = {move->X, move->Y};
        } else if (const auto* line = std::get_if<testing::LineTo>(&call)) {
            lines.emplace_back(from, QPoint(line->X, line->Y));
            // LineTo leaves the pen at its end, so a LineTo with no MoveTo before it continues
            // from there.
            from = lines.back().p2();
        }
    }
    return lines;
}

} // namespace kreslitko::bench
