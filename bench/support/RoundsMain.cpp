// SPDX-License-Identifier: MIT
#include "RoundsMain.h"

#include "Interruption.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace kreslitko::bench {

int RoundsMain(int argc, char** argv, const char* perRound, int perRoundDefault, int roundsDefault,
               const std::function<void(int perRound, int rounds)>& run) {
    const std::string name = std::filesystem::path(argv[0]).filename();
    // atoi gives 0 for text that does not start with a number, so the check below rejects such an
    // argument along with zero and negative counts.
    const int count = argc > 1 ? std::atoi(argv[1]) : perRoundDefault;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : roundsDefault;
    if (argc > 3 || count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [%s [ROUNDS]]\n", name.c_str(), perRound);
        return 2;
    }
    CatchInterruptions();
    try {
        // Catching the exception here guarantees that the stack unwinds, so the destructors of
        // what run created have done their clean-up before the message is printed.
        run(count, rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
        return 1;
    }
    return 0;
}

} // namespace kreslitko::bench
