#pragma once
// R(n): a uniform whole number from 0 to n - 1. The game draws through this
// interface so tests can script every draw.

#include <cstdint>
#include <random>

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

// A seed from the system clock.
std::uint64_t ClockSeed();
