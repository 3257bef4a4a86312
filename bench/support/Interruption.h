// SPDX-License-Identifier: MIT
#pragma once

namespace kreslitko::bench {

// Ctrl+C, a termination request, a hang-up or a closed output (as under "| head") then ends
// the run through ThrowIfInterrupted, so that it takes the same clean-up as a failure.
void CatchInterruptions();
void ThrowIfInterrupted();

} // namespace kreslitko::bench
