// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A million tasks for each class level and for the teacher's usual limits,
// spread over the four game types: not one outside the units, digits and
// decimal places, every key judged right and equal to its task, every
// allowed unit step drawn.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/cycle.h"
#include "engine/level_checks.h"
#include "engine/levels.h"
#include "worksheet/sheet_form.h"
#include "worksheet/worksheet.h"

using namespace engine;
using namespace model;

namespace {

constexpr int TasksPerRow = 1000000;

struct Row {
    const char* name;
    Level level;
    const char* units; // on top, as --einheiten; empty: none
    int digits;        // on top; 0: none
};

constexpr Row Rows[] = {
    {"Klasse34", 1, "", 0},
    {"Klasse5", 2, "", 0},
    {"Klasse6", 3, "", 0},
    {"Klasse7", 4, "", 0},
    {"LaengenBisMm", 0, "m,dm,cm,mm", 0},
    {"Hohlmasse", 0, "l,dl,cl,ml", 0},
    {"FlaechenSechsStellen", 0, "m2,dm2,cm2", 6},
    {"KmMCm", 0, "km,m,cm", 0},
};

class LevelSoak : public testing::TestWithParam<Row> {};

TEST_P(LevelSoak, AMillionTasksKeepWithinTheLimits) {
    const Row& row = GetParam();
    worksheet::Choices choices;
    choices.Selected.fill(true);
    choices.Level = row.level;
    if (*row.units != '\0')
        ASSERT_FALSE(worksheet::ReadUnits(row.units, choices.Limit));
    choices.Limit.MaxDigits = row.digits;
    const TaskLimits limits = worksheet::EffectiveLimits(choices);
    for (int mode = 0; mode < 4; ++mode) {
        GameState game;
        game.SplitMode = (mode & 1) != 0;
        game.DecimalMode = (mode & 2) != 0;
        game.Selection = SelectionOf(choices.Selected);
        game.Limits = limits;
        PcgRandom random(1000u + static_cast<unsigned>(mode));
        std::map<QuantityFamily, std::set<std::pair<int, int>>> seen;
        for (int i = 0; i < TasksPerRow / 4; ++i) {
            BeginExercise(game, random);
            const Exercise exercise = MakeExercise(game, random);
            const level_checks::Verdict verdict = level_checks::Check(exercise, game, limits);
            ASSERT_EQ(verdict.Fault, "") << "mode " << mode;
            seen[game.CurrentFamily].insert(verdict.Pair);
        }
        for (QuantityFamily f = 0; f < FamilyCount; ++f) {
            std::set<std::pair<int, int>> allowed;
            for (const UnitPair pair : AllowedPairs(limits, f, game.SplitMode, game.DecimalMode))
                allowed.insert({pair.Large, pair.Small});
            EXPECT_EQ(seen[f], allowed) << FamilyNames[f] << " mode " << mode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSoak, testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
