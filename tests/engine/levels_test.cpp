// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Tasks for a class level: many drawn per preset and game type, each within
// the level's units, digits and decimal places, each key judged right and
// equal to its task, and every allowed unit step drawn.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/cycle.h"
#include "engine/levels.h"
#include "level_checks.h"

using namespace engine;
using namespace model;

namespace {

struct Mode {
    bool Split;
    bool Decimal;
};
constexpr Mode Modes[] = {{true, false}, {true, true}, {false, false}, {false, true}};

// Draws `count` tasks as the game does with the level set; gives the first
// fault and fills the pairs drawn per family.
std::string DrawMany(const TaskLimits& limits, Mode mode, int count, std::uint64_t seed,
                     std::map<QuantityFamily, std::set<std::pair<int, int>>>& seen) {
    GameState game;
    game.SplitMode = mode.Split;
    game.DecimalMode = mode.Decimal;
    game.Selection = SelectionOf({true, true, true, true, true, true, true});
    game.Limits = limits;
    PcgRandom random(seed);
    for (int i = 0; i < count; ++i) {
        BeginExercise(game, random);
        const Exercise exercise = MakeExercise(game, random);
        const level_checks::Verdict verdict = level_checks::Check(exercise, game, limits);
        if (!verdict.Fault.empty())
            return verdict.Fault;
        seen[game.CurrentFamily].insert(verdict.Pair);
    }
    return {};
}

TEST(Levels, EveryPresetKeepsItsLimitsAndDrawsEveryStep) {
    for (Level level = 1; level < LevelCount; ++level)
        for (const Mode mode : Modes) {
            SCOPED_TRACE(std::string(LevelName(level)) + (mode.Split ? " zerlegen" : " verbinden") +
                         (mode.Decimal ? " Komma" : ""));
            const TaskLimits limits = LevelLimits(level);
            std::map<QuantityFamily, std::set<std::pair<int, int>>> seen;
            EXPECT_EQ(DrawMany(limits, mode, 20000, 17u + level, seen), "");
            for (QuantityFamily f = 0; f < FamilyCount; ++f) {
                std::set<std::pair<int, int>> allowed;
                for (const UnitPair pair : AllowedPairs(limits, f, mode.Split, mode.Decimal))
                    allowed.insert({pair.Large, pair.Small});
                EXPECT_EQ(seen[f], allowed) << FamilyNames[f];
            }
        }
}

TEST(Levels, PresetsFollowTheCurriculum) {
    // no km³ below the designed game; years 3/4 know no dm and no areas
    for (Level level = 1; level < LevelCount; ++level)
        EXPECT_EQ(LevelLimits(level).Units[Volumes] >> 4 & 1, 0) << LevelName(level);
    const TaskLimits young = LevelLimits(*LevelByKey("3/4"));
    EXPECT_EQ(young.Units[Lengths] >> 2 & 1, 0);
    EXPECT_EQ(young.Units[Areas], 0);
    EXPECT_EQ(young.MaxDigits, 6);
    // with the comma the young class converts only money and metres to centimetres
    EXPECT_TRUE(AllowedPairs(young, Times, false, true).empty());
    EXPECT_EQ(AllowedPairs(young, Lengths, false, true), (std::vector<UnitPair>{{Lengths, 3, 1}}));
    EXPECT_EQ(AllowedPairs(young, Lengths, true, false).size(), 3u);
}

TEST(Levels, KeysName) {
    const std::pair<const char*, Level> cases[] = {{"3/4", 1}, {"3", 1}, {"4", 1}, {"5", 2},
                                                   {"6", 3},   {"7", 4}, {"7+", 4}};
    for (const auto& [key, level] : cases)
        EXPECT_EQ(LevelByKey(key), level) << key;
    for (const char* key : {"", "2", "8", "5 ", "Klasse 5"})
        EXPECT_FALSE(LevelByKey(key)) << key;
    EXPECT_EQ(LevelName(2), "Klasse 5");
    EXPECT_EQ(LevelName(GameLevel), "wie im Spiel");
}

// Weeks to days never end in a decimal fraction; places and digits that no
// amount of a step meets leave the step out.
TEST(Levels, StepsThatCannotBeMadeAreLeftOut) {
    TaskLimits limits = LevelLimits(4);
    for (const UnitPair pair : AllowedPairs(limits, Times, true, true))
        EXPECT_NE(pair.Large, 4);
    limits.MaxDecimals = 0;
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        EXPECT_TRUE(AllowedPairs(limits, f, false, true).empty()) << FamilyNames[f];
    limits.MaxDecimals = 1; // only 12 h make a tenth-fraction of a day: 0,5 d
    EXPECT_EQ(AllowedPairs(limits, Times, true, true),
              (std::vector<UnitPair>{{Times, 1, 0}, {Times, 2, 1}, {Times, 3, 2}}));
    GameState game;
    game.SplitMode = game.DecimalMode = true;
    game.CurrentFamily = Times;
    PcgRandom random(1);
    EXPECT_NE(MakePairExercise(game, random, limits, {Times, 3, 2}).TaskLine.find(",5 d"),
              std::string::npos);
    limits.MaxDigits = 3;
    const std::vector<UnitPair> lengths = AllowedPairs(limits, Lengths, true, false);
    EXPECT_EQ(lengths.size(), 3u); // 1 km 1 m is 1001 m: four digits
    // m³ to dm³ with the designed units takes no km³
    limits = LevelLimits(GameLevel);
    std::map<QuantityFamily, std::set<std::pair<int, int>>> seen;
    EXPECT_EQ(DrawMany(limits, {false, true}, 5000, 3, seen), "");
}

// Without limits the designed recipe poses the task, draw for draw.
TEST(Levels, NoLimitsIsTheDesignedGame) {
    for (const Mode mode : Modes) {
        GameState plain;
        plain.SplitMode = mode.Split;
        plain.DecimalMode = mode.Decimal;
        plain.Selection = SelectionOf({true, true, true, true, true, true, true});
        GameState game = plain;
        PcgRandom a(5);
        PcgRandom b(5);
        for (int i = 0; i < 200; ++i) {
            BeginExercise(plain, a);
            BeginExercise(game, b);
            EXPECT_EQ(MakeExercise(plain, a).TaskLine, MakeExercise(game, b).TaskLine);
        }
    }
}

// Areas only, at a level without areas: the level's families, never the
// designed recipe.
TEST(Levels, ASelectionOutsideTheLevelDrawsTheLevelsFamilies) {
    GameState game;
    game.Selection = SelectionOf({false, false, false, false, true, false, false});
    game.Limits = LevelLimits(1);
    PcgRandom random(4);
    for (int i = 0; i < 500; ++i) {
        BeginExercise(game, random);
        const Exercise exercise = MakeExercise(game, random);
        ASSERT_EQ(level_checks::Check(exercise, game, *game.Limits).Fault, "");
    }
}

TEST(Levels, AmountsVary) {
    GameState game;
    game.Limits = LevelLimits(2);
    game.SplitMode = true;
    PcgRandom random(9);
    std::set<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        game.CurrentFamily = Lengths;
        lines.insert(MakePairExercise(game, random, *game.Limits, {Lengths, 3, 2}).TaskLine);
    }
    EXPECT_GT(lines.size(), 150u);
}

} // namespace
