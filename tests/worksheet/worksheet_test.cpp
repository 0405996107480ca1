// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheets: every key answer is what the game's judge accepts, tasks come
// from the chosen families without repeats, and a sheet number always gives
// the same sheet.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/checkers.h"
#include "model/cp1252.h"
#include "support/row_name.h"
#include "worksheet/worksheet.h"

#include "modes.h"

using namespace worksheet;
using namespace model;

namespace {

using worksheet_test::Mode;
using worksheet_test::Modes;

// Builds choices with every family selected, the given mode's split and decimal flags, task count
// and sheet number; every other field keeps its Choices default, and the count defaults to a full
// sheet of MaxTasks.
Choices AllFamilies(const Mode& mode, std::uint32_t number, int count = MaxTasks) {
    Choices choices;
    choices.Selected.fill(true);
    choices.SplitMode = mode.split;
    choices.DecimalMode = mode.decimal;
    choices.TaskCount = count;
    choices.Number = number;
    return choices;
}

// Runs each of its tests once for each of the four rows of Modes, so every check holds in all
// split and decimal combinations.
class EveryMode : public testing::TestWithParam<Mode> {};

TEST_P(EveryMode, TheGameJudgesEveryKeyAnswerRight) {
    // Sheet numbers are multiples of 7919, from 7919 up to 150 × 7919 = 1187850, so the 150 sheets
    // are spread apart rather than taken from neighbouring numbers.
    for (std::uint32_t number = 1; number <= 150; ++number) {
        const Sheet sheet = MakeSheet(AllFamilies(GetParam(), number * 7919u));
        // An ASSERT failure ends the whole test here, since the checks below expect a full sheet
        // of tasks.
        ASSERT_EQ(sheet.Tasks.size(), std::size_t(MaxTasks)) << "sheet " << number;
        for (const Task& task : sheet.Tasks) {
            const engine::Judgement judged = engine::CheckAnswer(task.Game, task.Answer);
            EXPECT_TRUE(judged.Verdict) << task.TaskLine << " with " << task.Answer;
            // A true verdict alone is not enough: the judge must also have read the key as input
            // and not answered with its bad-input text.
            EXPECT_NE(judged.InputText, engine::BadInputText()) << task.TaskLine;
            // The judge's own control text must match the printed key exactly, so the key sheet
            // shows what the game would show.
            EXPECT_EQ(judged.ControlText, task.Answer);
            EXPECT_EQ(task.Game.SplitMode, GetParam().split);
            EXPECT_EQ(task.Game.DecimalMode, GetParam().decimal);
        }
    }
}

// With one family selected, that family alone must supply a full sheet; a repeated task line makes
// the set insert return false and is reported.
TEST_P(EveryMode, EachFamilyAloneFillsASheetWithoutRepeats) {
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        Choices choices = AllFamilies(GetParam(), 4711);
        choices.Selected.fill(false);
        choices.Selected[f] = true;
        const Sheet sheet = MakeSheet(choices);
        ASSERT_EQ(sheet.Tasks.size(), std::size_t(MaxTasks)) << FamilyNames[f];
        std::set<std::string> lines;
        for (const Task& task : sheet.Tasks) {
            EXPECT_EQ(task.Game.CurrentFamily, f);
            EXPECT_TRUE(lines.insert(task.TaskLine).second) << "twice: " << task.TaskLine;
            EXPECT_TRUE(engine::CheckAnswer(task.Game, task.Answer).Verdict) << task.TaskLine;
        }
    }
}

// RowName supplies the name of each instance, one per row of Modes.
INSTANTIATE_TEST_SUITE_P(Modes, EveryMode, testing::ValuesIn(Modes), RowName);

TEST(MakeSheet, TasksComeFromTheChosenFamiliesOnly) {
    Choices choices = AllFamilies(Modes[1], 99);
    // Only positions 1 and 5 are set; the expected set calls these Masses and Volumes, and both
    // must appear while no other family does.
    choices.Selected = {false, true, false, false, false, true, false};
    std::set<QuantityFamily> seen;
    for (const Task& task : MakeSheet(choices).Tasks)
        seen.insert(task.Game.CurrentFamily);
    EXPECT_EQ(seen, (std::set<QuantityFamily>{Masses, Volumes}));
}

TEST(MakeSheet, SameNumberSameSheetOtherNumberOtherTasks) {
    const Choices choices = AllFamilies(Modes[0], 4711, DefaultTasks);
    const Sheet a = MakeSheet(choices);
    const Sheet b = MakeSheet(choices);
    ASSERT_EQ(a.Tasks.size(), std::size_t(DefaultTasks));
    Choices other = choices;
    other.Number = 4712;
    const Sheet c = MakeSheet(other);
    int same = 0;
    for (std::size_t i = 0; i < a.Tasks.size(); ++i) {
        EXPECT_EQ(a.Tasks[i].TaskLine, b.Tasks[i].TaskLine);
        EXPECT_EQ(a.Tasks[i].Answer, b.Tasks[i].Answer);
        // Counts positions where sheet 4712 poses the same task as sheet 4711; fewer than three
        // chance matches are allowed.
        same += a.Tasks[i].TaskLine == c.Tasks[i].TaskLine ? 1 : 0;
    }
    EXPECT_LT(same, 3);
}

TEST(MakeSheet, SheetNumberPinsTheTasksOnEveryPlatform) {
    // Drawn once and written down: a change here changes every sheet a
    // teacher has handed out under its number.
    Choices choices;
    // Default choices leave the count at DefaultTasks, which must be at least 20 for task 19 below
    // to exist.
    choices.Selected = {true, true, true, false, false, false, false};
    choices.SplitMode = true;
    choices.DecimalMode = true;
    choices.Number = 4711;
    const Sheet sheet = MakeSheet(choices);
    ASSERT_EQ(sheet.Tasks.size(), std::size_t(DefaultTasks));
    EXPECT_EQ(sheet.Tasks[0].TaskLine, "6,4093 km = ");
    EXPECT_EQ(sheet.Tasks[0].Answer, "6 km 409 m 3 dm ");
    // The _w literals give the Windows-1252 form that game text uses for characters such as €.
    EXPECT_EQ(sheet.Tasks[19].TaskLine, "20601,83 € = "_w);
    EXPECT_EQ(sheet.Tasks[19].Answer, "20601 € 83 ct "_w);
}

TEST(MakeSheet, CountIsKeptWithinTenToForty) {
    EXPECT_EQ(MakeSheet(AllFamilies(Modes[2], 5, 3)).Tasks.size(), std::size_t(MinTasks));
    EXPECT_EQ(MakeSheet(AllFamilies(Modes[2], 5, 99)).Tasks.size(), std::size_t(MaxTasks));
    EXPECT_EQ(MakeSheet(AllFamilies(Modes[2], 5, 17)).Tasks.size(), std::size_t(17));
}

TEST(MakeSheet, MissedKindsInTurnOthersModesPassedOver) {
    Choices choices = AllFamilies(Modes[0], 3, 12);
    // The kind with flipped split mode cannot be posed in this sheet's mode and is passed over, so
    // the 12 tasks alternate between Areas and Money, starting with Areas.
    const engine::TaskKind areas{Areas, 3, choices.SplitMode, choices.DecimalMode};
    const engine::TaskKind money{Money, 0, choices.SplitMode, choices.DecimalMode};
    engine::TaskKind otherMode = areas;
    otherMode.Split = !otherMode.Split;
    choices.Kinds = {areas, otherMode, money};
    const Sheet sheet = MakeSheet(choices);
    ASSERT_EQ(sheet.Tasks.size(), 12u);
    for (std::size_t i = 0; i < sheet.Tasks.size(); ++i)
        EXPECT_EQ(sheet.Tasks[i].Game.CurrentFamily, i % 2 == 0 ? Areas : Money) << i;
    // Rebuilding from the same kinds yields the same first task, so this mode of drawing also
    // depends only on the choices.
    EXPECT_EQ(MakeSheet(choices).Tasks.at(0).TaskLine, sheet.Tasks[0].TaskLine);
}

// With no family selected the sheet is empty rather than refused; refusing is the form reader's
// task.
TEST(MakeSheet, NoFamilyNoTasks) {
    Choices choices;
    choices.Selected.fill(false);
    EXPECT_TRUE(MakeSheet(choices).Tasks.empty());
}

TEST(MakeSheet, HeadingAndInstructions) {
    Choices choices;
    choices.SplitMode = true;
    const Sheet split = MakeSheet(choices);
    EXPECT_EQ(split.Heading, "Größen zerlegen – mit natürlichen Zahlen");
    ASSERT_FALSE(split.Instructions.empty());
    EXPECT_EQ(split.Instructions[0], "Schreibe als gemischte Größe mit ganzzahligen Maßzahlen!"_w);
    choices.SplitMode = false;
    choices.DecimalMode = true;
    // A heading the teacher sets replaces the game-type heading unchanged, even characters with no
    // Windows-1252 form such as Ω.
    choices.Heading = "Hausaufgabe zum 3. März – Ω"; // UTF-8: not game text
    const Sheet combine = MakeSheet(choices);
    EXPECT_EQ(combine.Heading, "Hausaufgabe zum 3. März – Ω");
    EXPECT_EQ(combine.Instructions[0],
              "Schreibe als Kommazahl mit der größten angegebenen Einheit!"_w);
    EXPECT_EQ(GameTypeHeading(false, true), "Größen verbinden – mit Komma-Zahlen"_w);
}

// KeyLine trims blanks so exactly one " = " remains: "792 m 1 dm 8 cm  = " plus "79218 cm" becomes
// "792 m 1 dm 8 cm = 79218 cm".
TEST(KeyLine, OneEqualsSignBetweenTaskAndAnswer) {
    // The control line's trailing blank is no part of the printed key.
    Task split{"79218 cm = ", "792 m 1 dm 8 cm ", {}};
    EXPECT_EQ(KeyLine(split), "79218 cm = 792 m 1 dm 8 cm");
    Task combine{"792 m 1 dm 8 cm  = ", "79218 cm", {}};
    EXPECT_EQ(KeyLine(combine), "792 m 1 dm 8 cm = 79218 cm");
}

// Each family's own symbol and the plain spellings E, m2 and m3 are accepted; other units of a
// family (cm), the empty string, upper case and trailing blanks give no family.
TEST(FamilySymbols, AsTheSelectionLineAndTheirPlainSpellings) {
    const struct {
        std::string_view symbol;
        std::optional<QuantityFamily> family;
    } rows[] = {
        {"m", Lengths},  {"kg", Masses}, {"€"_w, Money},    {"E", Money},    {"s", Times},
        {"m²"_w, Areas}, {"m2", Areas},  {"m³"_w, Volumes}, {"m3", Volumes}, {"l", Capacities},
        {"cm", {}},      {"", {}},       {"M", {}},         {"kg ", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FamilyBySymbol(row.symbol), row.family) << row.symbol;
    // Every family's symbol must lead back to that family.
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        EXPECT_EQ(FamilyBySymbol(FamilySymbol(f)), f);
}

TEST(NewSheetNumber, FiveDigits) {
    // Twenty draws check that new sheet numbers always have five digits.
    for (int i = 0; i < 20; ++i) {
        const std::uint32_t number = NewSheetNumber();
        EXPECT_GE(number, 10000u);
        EXPECT_LE(number, 99999u);
    }
}

} // namespace
