// SPDX-License-Identifier: MIT
#include "Interruption.h"

#include <csignal>
#include <stdexcept>

namespace kreslitko::bench {

namespace {
volatile std::sig_atomic_t interrupted = 0;
}

void CatchInterruptions() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        // The handler merely sets a flag, as little else is allowed in one. With SIGPIPE caught,
        // writing to a closed pipe fails instead of killing the process.
        std::signal(signal, [](int) { interrupted = 1; });
    }
}

void ThrowIfInterrupted() {
    if (interrupted != 0) {
        throw std::runtime_error("interrupted");
    }
}

} // namespace kreslitko::bench
