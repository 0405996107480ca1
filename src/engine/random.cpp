// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/random.h"

#include <chrono>

namespace engine {

std::int32_t StdRandom::Draw(std::int32_t n) {
    // A distribution over an empty range is undefined; R(n) needs n >= 1.
    if (n <= 1)
        return 0;
    std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
    return pick(engine_);
}

std::int32_t ReplayRandom::Draw(std::int32_t n) {
    if (Draws.empty())
        return 0;
    const std::int32_t value = Draws.front();
    Draws.pop_front();
    return n > 0 ? value % n : 0;
}

std::uint64_t ClockSeed() {
    // The wall clock differs between runs; the steady clock adds the fine
    // ticks since boot, so two starts in the same second still differ.
    auto wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return wall ^ (ticks * 0x9E3779B97F4A7C15ull);
}

} // namespace engine
