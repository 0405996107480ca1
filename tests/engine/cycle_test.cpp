// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/cycle.h"
#include "scripted_random.h"

using namespace engine;
using namespace model;

namespace {

// Copies a seven-character '+'/'-' pattern into the positions and sets Length separately. This
// lets the tests build selections whose length hides some positions.
FamilySelection Selection(const char (&positions)[8], int length) {
    FamilySelection selection;
    for (int i = 0; i < FamilyCount; ++i)
        selection.Positions[i] = positions[i];
    selection.Length = length;
    return selection;
}

// The default ticks the first four families and shows all seven positions.
TEST(DefaultSelection, FirstFourFamilies) {
    const FamilySelection selection = DefaultSelection();
    EXPECT_EQ(selection.Text(), "++++---");
    EXPECT_EQ(selection.Length, 7);
    for (int f = 0; f < FamilyCount; ++f)
        EXPECT_EQ(selection.IsSelected(f), f < 4) << f;
}

TEST(SelectionOf, OnePositionPerFamilyInFamilyOrder) {
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        std::array<bool, FamilyCount> chosen{};
        chosen[f] = true;
        std::string expected(FamilyCount, '-');
        expected[f] = '+';
        const FamilySelection selection = SelectionOf(chosen);
        EXPECT_EQ(selection.Text(), expected) << f;
        EXPECT_EQ(selection.Length, FamilyCount);
    }
    EXPECT_EQ(SelectionOf({}).Text(), "-------");
}

// Each draw uses range 7. Families 5, 6 and 4 are not selected, so drawing goes on until 2.
// TaskCount rises by one per exercise, not per draw.
TEST(BeginExercise, CountsAndDrawsUntilASelectedFamily) {
    GameState game;
    game.Selection = DefaultSelection();
    game.TaskCount = 4;
    ScriptedRandom random{{7, 5}, {7, 6}, {7, 4}, {7, 2}};
    BeginExercise(game, random);
    EXPECT_EQ(game.TaskCount, 5);
    EXPECT_EQ(game.CurrentFamily, 2);
}

TEST(BeginExercise, FirstDrawStandsWhenSelected) {
    GameState game;
    game.Selection = DefaultSelection();
    ScriptedRandom random{{7, 0}};
    BeginExercise(game, random);
    EXPECT_EQ(game.CurrentFamily, 0);
    EXPECT_EQ(game.TaskCount, 1);
}

// Length 2 hides position 6, yet that draw is taken because position 6 holds '+'. Draws 0, 1 and 3
// land on '-' and are redrawn.
TEST(BeginExercise, CountsPositionsBeyondTheLength) {
    GameState game;
    game.Selection = Selection("--+-+-+", 2);
    ScriptedRandom random{{7, 0}, {7, 1}, {7, 3}, {7, 6}};
    BeginExercise(game, random);
    EXPECT_EQ(game.CurrentFamily, 6);
}

// With no '+' anywhere, the first draw is taken, so the loop ends even though no family is
// selected.
TEST(BeginExercise, NothingSelectedDoesNotHang) {
    GameState game; // program start: no "+" anywhere
    ScriptedRandom random{{7, 3}};
    BeginExercise(game, random);
    EXPECT_EQ(game.CurrentFamily, 3);
}

// The return value reports a reset. When an untick leaves no '+' within Length, every position
// becomes '+'. Ticking a box that is already ticked changes nothing.
TEST(ApplyFamilyTick, LikeTheCheckBoxes) {
    struct Row {
        const char* name;
        FamilySelection before;
        QuantityFamily family;
        bool ticked;
        bool allTicked;
        FamilySelection after;
    };
    // In ShortSelection position 3 holds '+', but it lies beyond length 2, so unticking box 0
    // still counts as the last one and triggers the reset.
    const Row rows[] = {
        {"Tick", Selection("++++---", 7), 5, true, false, Selection("++++-+-", 7)},
        {"Untick", Selection("++++---", 7), 0, false, false, Selection("-+++---", 7)},
        {"TickAgain", Selection("++++---", 7), 1, true, false, Selection("++++---", 7)},
        {"UntickTheLast", Selection("---+---", 7), 3, false, true, Selection("+++++++", 7)},
        // a selection loaded as '+-': box 3 lies beyond its length
        {"ShortSelection", Selection("+--+---", 2), 0, false, true, Selection("+++++++", 2)},
        {"ShortSelectionKeepsOne", Selection("++-----", 2), 0, false, false,
         Selection("-+-----", 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FamilySelection selection = row.before;
        EXPECT_EQ(ApplyFamilyTick(selection, row.family, row.ticked), row.allTicked);
        EXPECT_EQ(selection, row.after);
    }
}

// Ticking box 3 sets a position beyond the length, so Text() still shows "+-". Unticking box 0
// then leaves nothing visible ticked, and all seven positions turn '+'.
TEST(ApplyFamilyTick, ShortSelectionAfterTickingBoxThree) {
    FamilySelection selection = Selection("+------", 2);
    EXPECT_FALSE(ApplyFamilyTick(selection, 3, true));
    EXPECT_EQ(selection.Text(), "+-");
    EXPECT_TRUE(ApplyFamilyTick(selection, 0, false));
    EXPECT_EQ(selection.Positions, Selection("+++++++", 2).Positions);
    EXPECT_EQ(selection.Text(), "++");
}

} // namespace
