// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Sheets for a class: the settings teachers use give full sheets in every
// mode, with only the listed units; groups are parallel; a set that cannot
// be filled is refused with the setting to widen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/level_checks.h"
#include "worksheet/sheet_form.h"
#include "worksheet/worksheet.h"

#include "modes.h"

using namespace worksheet;
using namespace model;

namespace {

using worksheet_test::Modes;

struct Setting {
    const char* name;
    const char* families; // as --groessen, with E, m2, m3
    const char* units;    // as --einheiten; empty: the level's
    int digits;
    engine::Level level;
};

// The teacher's usual settings and every preset with the default families.
constexpr Setting Settings[] = {
    {"Laengen", "m", "m,dm,cm,mm", 0, 0},
    {"LaengenMitAnderen", "m,kg,E,s", "m,dm,cm,mm", 0, 0},
    {"Hohlmasse", "l", "l,dl,cl,ml", 0, 0},
    {"FlaechenSechsStellen", "m2", "m2,dm2,cm2", 6, 0},
    {"KmMCm", "m", "km,m,cm", 0, 0},
    {"Klasse34", "m,kg,E,s,l", "", 0, 1},
    {"Klasse5", "m,kg,E,s,l", "", 0, 2},
    {"Klasse6", "m,kg,E,s,m2,m3,l", "", 0, 3},
    {"Klasse7", "m,kg,E,s,m2,m3,l", "", 0, 4},
};

Choices ChoicesOf(const Setting& setting, const worksheet_test::Mode& mode, std::uint32_t number) {
    Choices choices;
    choices.Selected = {};
    std::string families = setting.families;
    for (std::size_t start = 0; start <= families.size();) {
        const std::size_t end = std::min(families.find(',', start), families.size());
        choices.Selected[*FamilyBySymbol(families.substr(start, end - start))] = true;
        start = end + 1;
    }
    if (*setting.units != '\0')
        EXPECT_FALSE(ReadUnits(setting.units, choices.Limit));
    choices.Limit.MaxDigits = setting.digits;
    choices.Level = setting.level;
    choices.SplitMode = mode.split;
    choices.DecimalMode = mode.decimal;
    choices.TaskCount = MaxTasks;
    choices.Number = number;
    return choices;
}

// Every task within the limits, its key right and equal to it.
std::string FirstFault(const std::vector<Sheet>& sheets, const engine::TaskLimits& limits) {
    for (const Sheet& sheet : sheets)
        for (const Task& task : sheet.Tasks) {
            const engine::Exercise exercise{{}, {}, task.TaskLine, false};
            const auto verdict = level_checks::Check(exercise, task.Game, limits);
            if (!verdict.Fault.empty())
                return verdict.Fault;
            if (AnswerIsTheTask(task) || engine::RightAnswerText(task.Game) != task.Answer)
                return KeyLine(task);
        }
    return {};
}

class LevelSheets : public testing::TestWithParam<Setting> {};

TEST_P(LevelSheets, FullParallelGroupsWithinTheLimitsInEveryMode) {
    const Setting& setting = GetParam();
    for (const auto& mode : Modes) {
        if (setting.level == 1 && mode.decimal)
            continue; // years 3/4 write no comma for times, grams or litres: see below
        for (std::uint32_t number = 1; number <= 20; ++number) {
            Choices choices = ChoicesOf(setting, mode, number);
            choices.Groups = number % 2 == 0 ? MaxGroups : 1;
            const std::vector<Sheet> sheets = MakeClassSet(choices);
            const std::string where = std::string(mode.name) + " " + std::to_string(number);
            ASSERT_EQ(RefusalOf(sheets, choices), "") << where;
            const engine::TaskLimits limits = EffectiveLimits(choices);
            EXPECT_EQ(FirstFault(sheets, limits), "") << where;
            std::set<std::string> lines;
            for (const Sheet& sheet : sheets) {
                ASSERT_EQ(sheet.Tasks.size(), std::size_t{MaxTasks}) << where;
                for (std::size_t i = 0; i < sheet.Tasks.size(); ++i) {
                    lines.insert(sheet.Tasks[i].TaskLine);
                    // task for task the same family and unit step as group A
                    const auto& a = sheets.front().Tasks[i].Game;
                    const auto& b = sheet.Tasks[i].Game;
                    EXPECT_EQ(a.CurrentFamily, b.CurrentFamily) << where;
                    EXPECT_EQ(a.AnswerUnit, b.AnswerUnit) << where;
                }
            }
            EXPECT_EQ(lines.size(), sheets.size() * MaxTasks) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, LevelSheets, testing::ValuesIn(Settings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSheets, KmMCmNeverShowsDecimetres) {
    for (const auto& mode : Modes) {
        const Choices choices = ChoicesOf(Settings[4], mode, 99);
        for (const Task& task : MakeSheet(choices).Tasks)
            EXPECT_EQ(KeyLine(task).find(" dm"), std::string::npos) << KeyLine(task);
    }
}

TEST(LevelSheets, EveryStepOfTheListedUnitsAppears) {
    const Choices choices = ChoicesOf(Settings[0], Modes[0], 7);
    std::set<int> smallUnits;
    for (const Task& task : MakeSheet(choices).Tasks)
        smallUnits.insert(task.Game.AnswerUnit);
    EXPECT_EQ(smallUnits, (std::set<int>{0, 1, 2})); // mm, cm, dm under each neighbour
}

TEST(LevelSheets, FourGroupsOfFortyTimesWithComma) {
    for (const auto& mode : {Modes[1], Modes[3]})
        for (std::uint32_t number = 1; number <= 10; ++number) {
            Choices choices = ChoicesOf({"", "s", "", 0, 0}, mode, number);
            choices.Groups = MaxGroups;
            const std::vector<Sheet> sheets = MakeClassSet(choices);
            if (!RefusalOf(sheets, choices).empty())
                continue;
            for (const Sheet& sheet : sheets)
                EXPECT_EQ(sheet.Tasks.size(), std::size_t{MaxTasks});
            EXPECT_EQ(FirstFault(sheets, EffectiveLimits(choices)), "");
        }
}

struct RefusalCase {
    const char* name;
    Setting setting;
    int mode;
    int groups;
    const char* widen; // what the refusal names
};

const RefusalCase RefusalCases[] = {
    // litres to decilitres in two digits: 81 tasks for 160
    {"Stellen", {"", "l", "l,dl", 2, 0}, 0, 4, "--stellen"},
    // no comma for times in years 3/4
    {"Stufe", {"", "s", "", 0, 1}, 3, 1, "--stufe"},
    // km³ alone has no neighbour
    {"Einheiten", {"", "m3", "km3", 0, 0}, 0, 1, "--einheiten"},
};

TEST(LevelSheets, ASetThatCannotBeFilledIsRefusedNamingWhatToWiden) {
    for (const RefusalCase& row : RefusalCases) {
        Choices choices = ChoicesOf(row.setting, Modes[row.mode], 5);
        choices.Groups = row.groups;
        const std::string refusal = RefusalOf(MakeClassSet(choices), choices);
        EXPECT_NE(refusal.find(row.widen), std::string::npos) << row.name << ": " << refusal;
        EXPECT_EQ(refusal.rfind("Mit diesen Einstellungen gibt es nur ", 0), 0u) << refusal;
    }
}

TEST(LevelSheets, ListedUnitsReplaceTheLevelsAndDigitsNarrowIt) {
    Choices choices = ChoicesOf({"", "m", "m,dm", 3, 1}, Modes[0], 1);
    const engine::TaskLimits limits = EffectiveLimits(choices);
    EXPECT_EQ(limits.Units[Lengths], (1u << 3) | (1u << 2));
    EXPECT_EQ(limits.Units[Masses], 0); // not selected
    EXPECT_EQ(limits.MaxDigits, 3);
    EXPECT_FALSE(IsLimited(Choices{}));
}

} // namespace
