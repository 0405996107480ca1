// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <ostream>

#include "engine/scoring.h"
#include "scripted_random.h"
#include "support/row_name.h"

using namespace engine;
using namespace model;

namespace {

// One table row: the starting score, breadth and family placed in GameState, the verdict, the
// R(10) value scripted for a right answer, and the score and victory flag expected afterwards.
struct ScoreRow {
    const char* name;
    bool verdict;
    std::int32_t score;
    std::uint16_t breadth;
    QuantityFamily family;
    std::int32_t draw; // R(10) for a right answer
    std::int32_t newScore;
    bool victory;
};

// gtest prints a parameter through PrintTo, so a failing row shows its name.
void PrintTo(const ScoreRow& row, std::ostream* os) {
    *os << row.name;
}

class ScoringTest : public testing::TestWithParam<ScoreRow> {};

TEST_P(ScoringTest, MovesTheScore) {
    const ScoreRow& row = GetParam();
    GameState game;
    game.Score = row.score;
    game.Breadth = row.breadth;
    game.CurrentFamily = row.family;
    // The counters start at 5 and 2 so the checks below can tell that ApplyVerdict raises only
    // RightCount, and only on a right verdict.
    game.TaskCount = 5;
    game.RightCount = 2;
    ScriptedRandom random;
    if (row.verdict)
        random.Then(10, row.draw); // a wrong answer draws nothing

    const ScoreOutcome outcome = ApplyVerdict(game, random, row.verdict);
    // Fails if the scripted draw was left unused; a wrong verdict that drew anything would already
    // have failed inside Draw.
    random.ExpectUsedUp();

    EXPECT_EQ(game.OldScore, row.score);
    EXPECT_EQ(game.Score, row.newScore);
    EXPECT_EQ(outcome.From, row.score);
    EXPECT_EQ(outcome.To, row.newScore);
    EXPECT_EQ(outcome.Victory, row.victory);
    EXPECT_EQ(game.RightCount, row.verdict ? 3 : 2);
    EXPECT_EQ(game.TaskCount, 5);
}

// The wrong-answer rows fit score × (70 + 3 × breadth) / 100, truncated. For example, 1089 at
// breadth 2 gives 1089·76/100 = 827.64, so 827, and 2147483647·94 wraps to −94, which gives 0.
// Right answers add an amount fixed by family and breadth plus the draw, so Most exceeds Least by
// 9. Victory needs a new score above 1000: exactly 1000 is not enough, and a wrong answer never
// wins.
INSTANTIATE_TEST_SUITE_P(
    ApplyVerdict, ScoringTest,
    testing::Values(ScoreRow{"WrongAtZero", false, 0, 5, Lengths, 0, 0, false},
                    ScoreRow{"WrongAt100Breadth5", false, 100, 5, Lengths, 0, 85, false},
                    ScoreRow{"WrongAt150Breadth4ExactQuotient", false, 150, 4, Lengths, 0, 123,
                             false},
                    ScoreRow{"WrongAt1Breadth8", false, 1, 8, Lengths, 0, 0, false},
                    ScoreRow{"WrongAt1000Breadth8", false, 1000, 8, Lengths, 0, 940, false},
                    ScoreRow{"WrongAt1089Breadth2", false, 1089, 2, Lengths, 0, 827, false},
                    // the 32-bit product wraps before the division
                    ScoreRow{"WrongProductWraps", false, 2147483647, 8, Lengths, 0, 0, false},
                    ScoreRow{"RightTimesBreadth3Least", true, 0, 3, Times, 0, 30, false},
                    ScoreRow{"RightTimesBreadth3Most", true, 0, 3, Times, 9, 39, false},
                    ScoreRow{"RightMoneyBreadth2Least", true, 100, 2, Money, 0, 104, false},
                    ScoreRow{"RightMoneyBreadth2Most", true, 100, 2, Money, 9, 113, false},
                    ScoreRow{"RightAreasBreadth8", true, 10, 8, Areas, 5, 79, false},
                    ScoreRow{"RightToExactly1000", true, 970, 3, Times, 0, 1000, false},
                    ScoreRow{"RightPast1000", true, 1000, 2, Money, 0, 1004, true},
                    ScoreRow{"RightLargest", true, 1000, 8, Areas, 9, 1073, true},
                    ScoreRow{"WrongAbove1000NoVictory", false, 1073, 8, Areas, 0, 1008, false}),
    RowName);

// From score 0 at breadth 5 with GameState's default family, a draw of 3 gives 33. TaskCount 1
// with RightCount rising from 0 to 1 yields 1 right and 0 wrong.
TEST(ApplyVerdict, RightFeedback) {
    GameState game;
    game.Breadth = 5;
    game.TaskCount = 1;
    ScriptedRandom random{{10, 3}};
    const ScoreOutcome outcome = ApplyVerdict(game, random, true);
    EXPECT_TRUE(outcome.Verdict);
    EXPECT_EQ(outcome.PanelColour, (Rgb{0, 128, 0}));
    EXPECT_EQ(outcome.InputColour, (Rgb{192, 255, 192}));
    EXPECT_EQ(outcome.SuccessFontColour, (Rgb{0, 64, 0}));
    EXPECT_EQ(outcome.Comment, "r i c h t i g !");
    EXPECT_EQ(outcome.Tally, "[ 1 r.; 0 f.]");
    EXPECT_EQ(outcome.VictoryText, "");
    EXPECT_EQ(game.Score, 33);
}

// No draw is scripted, so a wrong answer must take none; 100 at breadth 5 falls to 85.
TEST(ApplyVerdict, WrongFeedback) {
    GameState game;
    game.Breadth = 5;
    game.Score = 100;
    game.TaskCount = 1;
    ScriptedRandom random;
    const ScoreOutcome outcome = ApplyVerdict(game, random, false);
    EXPECT_FALSE(outcome.Verdict);
    EXPECT_EQ(outcome.PanelColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(outcome.InputColour, (Rgb{255, 192, 192}));
    EXPECT_EQ(outcome.SuccessFontColour, (Rgb{128, 0, 0}));
    EXPECT_EQ(outcome.Comment, "f a l s c h !");
    EXPECT_EQ(outcome.Tally, "[ 0 r.; 1 f.]");
    EXPECT_EQ(outcome.From, 100);
    EXPECT_EQ(outcome.To, 85);
}

// ApplyVerdict leaves TaskCount alone, so the loop raises it before each call. Only the two right
// answers take an R(10) draw, and the tally reads 2 right and 3 − 2 = 1 wrong.
TEST(ApplyVerdict, TallyAfterThreeExercisesTwoRight) {
    GameState game;
    game.Breadth = 2;
    game.CurrentFamily = Money;
    ScriptedRandom random{{10, 0}, {10, 0}};
    const bool verdicts[] = {true, false, true};
    ScoreOutcome outcome;
    for (bool verdict : verdicts) {
        ++game.TaskCount;
        outcome = ApplyVerdict(game, random, verdict);
    }
    EXPECT_EQ(outcome.Tally, "[ 2 r.; 1 f.]");
}

// Landing on exactly 1000 is no victory yet and still shows 31 right and 40 − 31 = 9 wrong. A draw
// of 5 then lifts the score to 1035 and wins. The victory outcome carries the score text and an
// empty tally, while RightCount still counts that answer.
TEST(ApplyVerdict, VictoryKeepsTheTallyAndNamesTheScore) {
    GameState game;
    game.Breadth = 3;
    game.CurrentFamily = Times;
    game.Score = 970;
    game.TaskCount = 40;
    game.RightCount = 30;
    ScriptedRandom random{{10, 0}, {10, 5}};

    ScoreOutcome outcome = ApplyVerdict(game, random, true);
    EXPECT_EQ(game.Score, 1000);
    EXPECT_FALSE(outcome.Victory);
    EXPECT_EQ(outcome.Tally, "[ 31 r.; 9 f.]");

    outcome = ApplyVerdict(game, random, true);
    EXPECT_TRUE(outcome.Victory);
    EXPECT_EQ(game.Score, 1035);
    EXPECT_EQ(outcome.VictoryText, "Du hast 1035 Punkte.");
    EXPECT_EQ(outcome.Tally, ""); // the success label keeps its last text
    EXPECT_EQ(game.RightCount, 32);
}

} // namespace
