// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The scripted source is what every replay below relies on, so it must
// itself fail loudly on each kind of unexpected draw.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "scripted_random.h"

using namespace engine;

TEST(ScriptedRandom, HandsOutTheScriptInOrder) {
    ScriptedRandom random{{4, 1}, {5, 0}};
    random.Then(3, 2, 2);
    EXPECT_EQ(random.Draw(4), 1);
    EXPECT_EQ(random.Draw(5), 0);
    EXPECT_EQ(random.Draw(3), 2);
    EXPECT_EQ(random.Draw(3), 2);
    EXPECT_EQ(random.Used(), 4u);
}

// The failure macros cannot take braces with commas, so each misuse is a
// function of its own.
void DrawWithWrongN() {
    ScriptedRandom random{{4, 1}};
    random.Draw(5);
}

void DrawBeyondTheScript() {
    ScriptedRandom random{{4, 1}};
    random.Draw(4);
    random.Draw(4);
}

void LeaveDrawsUnused() {
    ScriptedRandom random{{4, 1}, {3, 0}};
    random.Draw(4);
}

TEST(ScriptedRandom, FailsOnAWrongN) {
    EXPECT_NONFATAL_FAILURE(DrawWithWrongN(), "was R(5), the script expects R(4)");
}

TEST(ScriptedRandom, FailsOnADrawBeyondTheScript) {
    EXPECT_NONFATAL_FAILURE(DrawBeyondTheScript(), "beyond the script");
}

TEST(ScriptedRandom, FailsOnDrawsLeftUnused) {
    EXPECT_NONFATAL_FAILURE(LeaveDrawsUnused(), "1 scripted draws left unused, the first R(3) = 0");
}
