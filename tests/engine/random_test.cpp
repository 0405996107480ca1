// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's generator: draws in range, repeatable per seed, and the
// replaying source that the window tests and the screenshot use.
#include <gtest/gtest.h>

#include <array>

#include "engine/random.h"

using namespace engine;

namespace {

// Two generators on the same seed must agree on every draw; 7000 draws over 7 values average 1000
// each with a standard deviation near 29, so the bounds 800 and 1200 leave about seven deviations
// either side.
TEST(StdRandom, DrawsStayInRangeAndRepeatPerSeed) {
    StdRandom a(42), b(42);
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        const std::int32_t value = a.Draw(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        EXPECT_EQ(value, b.Draw(7));
        ++counts[value];
    }
    for (int count : counts) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    // A range of one has only the value 0.
    EXPECT_EQ(a.Draw(1), 0);
    EXPECT_GE(a.Draw(40000), 0);
}

TEST(StdRandom, ReseedingRepeatsTheSequence) {
    // Whatever state the clock seed gives, seeding with 7 must restart the same sequence, so the
    // second draw after the second Seed(7) equals the first.
    StdRandom random(ClockSeed());
    random.Seed(7);
    const std::int32_t first = random.Draw(1000000);
    random.Seed(7);
    EXPECT_EQ(random.Draw(1000000), first);
}

// The given draws are taken modulo n in order: 7 mod 10 is 7, 12 mod 5 is 2, 3 mod 3 is 0; after
// the list is used up every draw gives 0.
TEST(ReplayRandom, HandsOutTheGivenDrawsModuloNThenZeros) {
    ReplayRandom random{7, 12, 3};
    EXPECT_EQ(random.Draw(10), 7);
    EXPECT_EQ(random.Draw(5), 2);
    EXPECT_EQ(random.Draw(3), 0);
    EXPECT_EQ(random.Draw(10), 0);
}

TEST(PcgRandom, GivesTheReferenceSequence) {
    // The first outputs of the reference pcg32 demo (seed 42, stream 54):
    // the same on every platform.
    PcgRandom random(42, 54);
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(random.Next(), expected);
}

TEST(PcgRandom, DrawsStayInRangeAndSpreadEvenly) {
    PcgRandom random(4711);
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        const std::int32_t value = random.Draw(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        ++counts[value];
    }
    for (int count : counts) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    EXPECT_EQ(random.Draw(1), 0);
    // An empty range, n = 0, is expected to give 0 just like n = 1.
    EXPECT_EQ(random.Draw(0), 0);
}

// Neighbouring seeds 4711 and 4712 must give unrelated sequences: two draws from a million values
// rarely match, so more than 90 of 100 must differ.
TEST(PcgRandom, SameSeedSameDrawsOtherSeedOtherDraws) {
    PcgRandom a(4711), b(4711), c(4712);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t value = a.Draw(1000000);
        EXPECT_EQ(value, b.Draw(1000000));
        differ += value != c.Draw(1000000) ? 1 : 0;
    }
    EXPECT_GT(differ, 90);
}

} // namespace
