// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

namespace kreslitko::testing {

// Runs handle on the modal window that opens next, from inside its own event loop; a command
// that opens a modal box would otherwise block the test. Waits for it at most until the
// deadline, so that a handler left waiting cannot take a later test's window.
void WhenModalOpens(std::function<void(QWidget&)> handle,
                    std::chrono::milliseconds deadline = std::chrono::seconds(10));

// True when every handler given to WhenModalOpens has run; forgets those that have not.
// Checked at the end of each test, so that a modal window that never opened fails that test.
[[nodiscard]] bool EveryModalHandled();

// How long a modal window may stay open before it counts as one that no test expected. Every
// program linked with this driver watches from the application object's start: such a window
// fails the running test with what it showed, and is closed so that the test goes on.
inline constexpr std::chrono::seconds kUnexpectedModalLimit{5};

} // namespace kreslitko::testing
