// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's generator: draws in range, repeatable per seed, and the
// replaying source that the window tests and the screenshot use.
#include <gtest/gtest.h>

#include <array>

#include "engine/random.h"

using namespace engine;

namespace {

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
    EXPECT_EQ(a.Draw(1), 0);
    EXPECT_GE(a.Draw(40000), 0);
}

TEST(StdRandom, ReseedingRepeatsTheSequence) {
    StdRandom random(ClockSeed());
    random.Seed(7);
    const std::int32_t first = random.Draw(1000000);
    random.Seed(7);
    EXPECT_EQ(random.Draw(1000000), first);
}

TEST(ReplayRandom, HandsOutTheGivenDrawsModuloNThenZeros) {
    ReplayRandom random{7, 12, 3};
    EXPECT_EQ(random.Draw(10), 7);
    EXPECT_EQ(random.Draw(5), 2);
    EXPECT_EQ(random.Draw(3), 0);
    EXPECT_EQ(random.Draw(10), 0);
}

} // namespace
