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

PcgRandom::PcgRandom(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    Next();
    state_ += seed;
    Next();
}

std::uint32_t PcgRandom::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

std::int32_t PcgRandom::Draw(std::int32_t n) {
    if (n <= 1)
        return 0;
    // Values below the threshold would make the small results likelier.
    const auto bound = static_cast<std::uint32_t>(n);
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t value = Next();
        if (value >= threshold)
            return static_cast<std::int32_t>(value % bound);
    }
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
