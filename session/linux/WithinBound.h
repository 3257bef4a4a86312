// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kreslitko {

// How long a local X server or bus may take to answer before it counts as none; one that works
// answers within a millisecond or two.
inline constexpr std::chrono::milliseconds kLocalServerBound{1000};

// What work() gives, where it gives it within the bound; nothing otherwise. The work runs on a
// thread of its own: libxcb and libdbus have no timeout of their own in connecting and in
// authenticating, and a server that accepts and never answers blocks them for good. Once the
// bound has passed the thread is left to its wait, which holds up nothing else.
template <typename Work>
auto WithinBound(Work work, std::chrono::milliseconds bound) -> std::optional<decltype(work())> {
    using Value = decltype(work());
    struct Outcome {
        std::mutex mutex;
        std::condition_variable found;
        std::optional<Value> value;
    };
    const auto outcome = std::make_shared<Outcome>();
    std::thread worker([outcome, work = std::move(work)] {
        Value value = work();
        const std::scoped_lock lock(outcome->mutex);
        outcome->value = std::move(value);
        outcome->found.notify_one();
    });
    std::unique_lock lock(outcome->mutex);
    if (!outcome->found.wait_for(lock, bound, [&outcome] { return outcome->value.has_value(); })) {
        worker.detach();
        return std::nullopt;
    }
    lock.unlock();
    worker.join();
    return std::move(outcome->value);
}

} // namespace kreslitko
