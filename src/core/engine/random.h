// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// R(n): a uniform whole number from 0 to n - 1. The game draws through this
// interface so tests can script every draw.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace engine {

class Random {
public:
    virtual ~Random() = default;
    // n >= 1
    virtual std::int32_t Draw(std::int32_t n) = 0;
};

// The program's generator, seeded once from the clock at start-up.
class StdRandom final : public Random {
public:
    explicit StdRandom(std::uint64_t seed = 0) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    std::int32_t Draw(std::int32_t n) override;

private:
    std::mt19937_64 engine_;
};

// A generator whose draws are the same on every platform and compiler, for
// what must come out alike from a seed (a worksheet's number): PCG32
// (O'Neill's XSH-RR output on a 64-bit LCG, as in the reference pcg32) and
// a bounded draw by rejection, with no standard distribution involved.
class PcgRandom final : public Random {
public:
    explicit PcgRandom(std::uint64_t seed, std::uint64_t stream = 54);
    std::uint32_t Next();
    std::int32_t Draw(std::int32_t n) override;

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// Hands out given draws in turn (each taken modulo n), then zeros: for a
// reproducible game, as in the README's screenshot and the window tests.
class ReplayRandom final : public Random {
public:
    ReplayRandom() = default;
    ReplayRandom(std::initializer_list<std::int32_t> given) : Draws(given) {}
    std::int32_t Draw(std::int32_t n) override;

    std::deque<std::int32_t> Draws; // still to come
};

// A seed from the system clock.
std::uint64_t ClockSeed();

} // namespace engine
