// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace kreslitko::bench {

// The main of a benchmark run in rounds, "program [PER_ROUND [ROUNDS]]": reads the two counts,
// giving the defaults where they are left out, and calls run with them. An interruption ends
// the run through the same clean-up as a failure. Returns 0, 1 after a failure, which it
// prints, or 2 on a bad command line.
int RoundsMain(int argc, char** argv, const char* perRound, int perRoundDefault, int roundsDefault,
               const std::function<void(int perRound, int rounds)>& run);

} // namespace kreslitko::bench
