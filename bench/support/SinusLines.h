// SPDX-License-Identifier: MIT
#pragma once

#include <QLine>
#include <QSize>

#include <vector>

namespace kreslitko::bench {

// The lines "Sinus" draws on a picture of the given size, in the order it draws them.
std::vector<QLine> SinusLines(QSize picture);

} // namespace kreslitko::bench
