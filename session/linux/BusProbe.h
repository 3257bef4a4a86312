// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace kreslitko {

// Whether the bus at address is the user's own: connects, checks its server's user before saying
// anything, and registers, which its server must take as a bus does. Blocks as long as the bus
// takes to answer, which may be for good: the caller bounds it (WithinBound).
bool ProbeBus(const QByteArray& address);

} // namespace kreslitko
