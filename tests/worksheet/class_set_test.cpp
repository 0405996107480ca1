// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Class sets over many sheets: no task that is its own answer, every key
// answer judged right by the game, limits kept, amounts that do not all end
// alike, groups without a shared task, and a number that means other
// quantities in another mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/checkers.h"
#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "model/utf8.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

#include "modes.h"

using namespace worksheet;
using namespace model;

namespace {

using worksheet_test::Mode;
using worksheet_test::Modes;

// Selects one family alone in the given mode and asks for the largest sheet, MaxTasks; callers
// lower TaskCount or widen Selected afterwards.
Choices OneFamily(const Mode& mode, QuantityFamily f, std::uint32_t number) {
    Choices choices;
    choices.Selected.fill(false);
    choices.Selected[f] = true;
    choices.SplitMode = mode.split;
    choices.DecimalMode = mode.decimal;
    choices.TaskCount = MaxTasks;
    choices.Number = number;
    return choices;
}

// Appending one blank flushes the last word, and runs of blanks add no empty words, so "3 w  = "
// gives "3", "w" and "=".
std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Only the first character is tested, so "79218" and "0,5" count as numbers and every unit symbol
// does not; the word must be non-empty, which WordsOf ensures.
bool IsNumber(const std::string& word) {
    return word[0] >= '0' && word[0] <= '9';
}

// Every key answer right by the judge, and no task that is its own answer.
void ExpectSoundTasks(const Sheet& sheet, const std::string& where) {
    for (const Task& task : sheet.Tasks) {
        const engine::Judgement judged = engine::CheckAnswer(task.Game, task.Answer);
        EXPECT_TRUE(judged.Verdict) << where << ": " << task.TaskLine << " with " << task.Answer;
        EXPECT_NE(judged.InputText, engine::BadInputText()) << where << ": " << task.TaskLine;
        EXPECT_FALSE(AnswerIsTheTask(task)) << where << ": " << KeyLine(task);
    }
}

// A limit of every kind a teacher of year 5 or 6 might set.
struct LimitCase {
    const char* name;
    // Comma-separated symbols, with ASCII "2" and "3" for square and cubic units; an empty list
    // sets no unit mask.
    const char* units; // --einheiten
    // digits 0 and decimals -1 mean no limit, matching the > 0 and >= 0 tests in ExpectWithin.
    int digits;
    int decimals;
};
constexpr LimitCase LimitCases[] = {
    {"None", "", 0, -1},
    {"Units", "km,mm,t,g,d,s,km2,m2,m3,cm3", 0, -1},
    {"SixDigitsTwoDecimals", "", 6, 2},
};

// Commas become blanks so that WordsOf can split the list. Each symbol sets bit Unit in its
// family's mask; for example, "km,mm" sets Lengths bits 4 and 0, giving 0b10001.
Limits LimitsOf(const LimitCase& row) {
    Limits limits;
    for (const std::string& symbol : WordsOf([&] {
             std::string list = row.units;
             std::replace(list.begin(), list.end(), ',', ' ');
             return list;
         }())) {
        const auto unit = UnitBySymbol(symbol == "€" ? std::string("€"_w) : symbol);
        EXPECT_TRUE(unit.has_value()) << symbol;
        limits.Units[unit->Family] |= static_cast<std::uint8_t>(1u << unit->Unit);
    }
    limits.MaxDigits = row.digits;
    limits.MaxDecimals = row.decimals;
    return limits;
}

// Each unit and number of the key line within the limits, checked here by
// hand from the line's words.
void ExpectWithin(const Task& task, const Limits& limits, const std::string& where) {
    // Every word on both sides of the key line is checked against the task's own family.
    const QuantityFamily f = task.Game.CurrentFamily;
    for (const std::string& word : WordsOf(KeyLine(task))) {
        if (word == "=")
            continue;
        if (IsNumber(word)) {
            const auto comma = word.find(',');
            // The comma counts toward neither figure: "12,345" has its comma at index 2, so it has
            // 3 decimals and 5 digits.
            const std::size_t decimals = comma == std::string::npos ? 0 : word.size() - comma - 1;
            const std::size_t digits = word.size() - (comma == std::string::npos ? 0 : 1);
            if (limits.MaxDigits > 0) {
                EXPECT_LE(digits, std::size_t(limits.MaxDigits)) << where << ": " << KeyLine(task);
            }
            if (limits.MaxDecimals >= 0) {
                EXPECT_LE(decimals, std::size_t(limits.MaxDecimals))
                    << where << ": " << KeyLine(task);
            }
            continue;
        }
        // Any word that is not a number or "=" must be a unit symbol; ASSERT ends this task's
        // check at the first unknown word.
        const auto unit = UnitBySymbol(word);
        ASSERT_TRUE(unit.has_value()) << where << ": " << word;
        EXPECT_EQ(unit->Family, f);
        // An empty mask means this family's units are not limited.
        if (limits.Units[f] != 0) {
            // Between the smallest and the largest listed unit.
            EXPECT_NE(limits.Units[f] >> unit->Unit, 0) << where << ": " << KeyLine(task);
            // (2u << Unit) - 1 keeps bits 0..Unit. With mask 0b10001 (km, mm) and m at 3, the
            // shift gives 0b10 and the mask gives 1, so m lies within.
            EXPECT_NE(limits.Units[f] & ((2u << unit->Unit) - 1), 0u)
                << where << ": " << KeyLine(task);
        }
    }
}

class EveryModeAndLimit : public testing::TestWithParam<std::tuple<Mode, LimitCase>> {};

TEST_P(EveryModeAndLimit, HundredSheetsOfEachFamilyAreSoundAndWithinTheLimits) {
    const auto& [mode, row] = GetParam();
    const Limits limits = LimitsOf(row);
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        std::size_t tasks = 0;
        for (std::uint32_t number = 1; number <= 100; ++number) {
            // Each family gets 100 sheets numbered 104729, 209458, and so on, each of MinTasks
            // tasks.
            Choices choices = OneFamily(mode, f, number * 104729u);
            choices.Limit = limits;
            choices.TaskCount = MinTasks;
            const Sheet sheet = MakeSheet(choices);
            const std::string where = std::string(FamilyNames[f]) + " " + std::to_string(number);
            ExpectSoundTasks(sheet, where);
            for (const Task& task : sheet.Tasks) {
                EXPECT_EQ(task.Game.CurrentFamily, f);
                ExpectWithin(task, limits, where);
            }
            tasks += sheet.Tasks.size();
        }
        // Without limits every sheet is full; a limit may leave a family
        // few tasks, but never none.
        if (limits == Limits{})
            EXPECT_EQ(tasks, 100u * MinTasks) << FamilyNames[f];
        else
            EXPECT_GT(tasks, 0u) << FamilyNames[f];
    }
}

// Each test name joins the mode's name to the limit case's name, such as a mode name followed by
// "SixDigitsTwoDecimals".
INSTANTIATE_TEST_SUITE_P(Sheets, EveryModeAndLimit,
                         testing::Combine(testing::ValuesIn(Modes), testing::ValuesIn(LimitCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

class ClassSetMode : public testing::TestWithParam<Mode> {};

// The last digit of the last whole number of the answer ("792 m 1 dm 8 cm"
// ends in 8), or of the task when the answer is a decimal.
int LastDigit(const Task& task) {
    // The answer is read first, then the task side of the key line (the text before " = "), and
    // the last whole number in the side wins. An answer like "0,5 m" has no whole number, so the
    // task side decides; the result is -1 if neither side has one.
    for (const std::string& side : {task.Answer, KeyLine(task)}) {
        int digit = -1;
        for (const std::string& word : WordsOf(side.substr(0, side.find(" = "))))
            if (IsNumber(word) && word.find(',') == std::string::npos)
                digit = word.back() - '0';
        if (digit >= 0)
            return digit;
    }
    return -1;
}

// Over 100 sheets per family, the most common last digit (with -1 counted as a digit) must stay
// under 30%: with 2000 tasks, 599 pass and 600 fail.
TEST_P(ClassSetMode, AmountsDoNotEndAlike) {
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        std::map<int, int> ends;
        int tasks = 0;
        for (std::uint32_t number = 1; number <= 100; ++number)
            for (const Task& task : MakeSheet(OneFamily(GetParam(), f, number)).Tasks) {
                ++ends[LastDigit(task)];
                ++tasks;
            }
        int most = 0;
        for (const auto& [digit, count] : ends)
            most = std::max(most, count);
        EXPECT_LT(most * 100, tasks * 30)
            << FamilyNames[f] << ": one last digit in " << most << " of " << tasks;
    }
}

// The other mode's sheet with the same number and every family selected is compared with this
// mode's sheet. Each of its answers and task sides is looked up among this mode's answers, and at
// most two hits are allowed.
TEST_P(ClassSetMode, TheSameNumberInAnotherModeGivesOtherQuantities) {
    for (const Mode& other : Modes) {
        if (other.split == GetParam().split && other.decimal == GetParam().decimal)
            continue;
        Choices choices = OneFamily(GetParam(), Lengths, 1);
        choices.Selected = {true, true, true, true, true, true, true};
        Choices otherChoices = choices;
        otherChoices.SplitMode = other.split;
        otherChoices.DecimalMode = other.decimal;
        std::set<std::string> quantities;
        for (const Task& task : MakeSheet(choices).Tasks)
            quantities.insert(StripBlanks(task.Answer));
        int shared = 0;
        for (const Task& task : MakeSheet(otherChoices).Tasks)
            shared += static_cast<int>(
                quantities.count(StripBlanks(task.Answer)) +
                quantities.count(StripBlanks(KeyLine(task).substr(0, KeyLine(task).find(" = ")))));
        EXPECT_LE(shared, 2) << GetParam().name << " and " << other.name;
    }
}

// Every task line must be unique across all groups. Group 0 must also equal MakeSheet's sheet line
// by line, so the first group of a class set is the single sheet for the same choices.
TEST_P(ClassSetMode, FourGroupsShareNoTaskAndTheFirstIsTheSingleSheet) {
    Choices choices = OneFamily(GetParam(), Times, 4711);
    choices.Selected = {true, true, true, true, false, false, false};
    choices.Groups = MaxGroups;
    const std::vector<Sheet> sheets = MakeClassSet(choices);
    ASSERT_EQ(sheets.size(), std::size_t(MaxGroups));
    std::set<std::string> lines;
    for (const Sheet& sheet : sheets) {
        EXPECT_EQ(sheet.Tasks.size(), std::size_t(MaxTasks));
        ExpectSoundTasks(sheet, GroupName(sheet.Group));
        for (const Task& task : sheet.Tasks)
            EXPECT_TRUE(lines.insert(task.TaskLine).second) << "shared: " << task.TaskLine;
    }
    const Sheet single = MakeSheet(choices);
    ASSERT_EQ(single.Tasks.size(), sheets[0].Tasks.size());
    for (std::size_t i = 0; i < single.Tasks.size(); ++i)
        EXPECT_EQ(single.Tasks[i].TaskLine, sheets[0].Tasks[i].TaskLine);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassSetMode, testing::ValuesIn(Modes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeClassSet, GroupsAreKeptWithinOneToFour) {
    Choices choices;
    // Requested group counts are clamped: 0 becomes 1, 9 becomes MaxGroups, and 1 and 3 stay as
    // asked.
    for (const auto& [asked, made] : {std::pair{0, 1}, {1, 1}, {3, 3}, {9, MaxGroups}}) {
        choices.Groups = asked;
        EXPECT_EQ(MakeClassSet(choices).size(), std::size_t(made)) << asked;
    }
    EXPECT_EQ(GroupName(0), "Gruppe A");
    EXPECT_EQ(GroupName(3), "Gruppe D");
}

// TaskCount and Heading do not change the seed, while the four mode combinations times each group
// must give 16 different seeds.
TEST(MakeClassSet, SeedsDifferByModeAndGroupOnly) {
    Choices a;
    a.Number = 4711;
    Choices b = a;
    b.TaskCount = 33;
    b.Heading = "Test";
    EXPECT_EQ(SheetSeed(a, 0), SheetSeed(b, 0));
    std::set<std::uint64_t> seeds;
    for (bool split : {false, true})
        for (bool decimal : {false, true})
            for (int group = 0; group < MaxGroups; ++group) {
                a.SplitMode = split;
                a.DecimalMode = decimal;
                seeds.insert(SheetSeed(a, group));
            }
    EXPECT_EQ(seeds.size(), 16u);
}

TEST(MakeClassSet, ALegendForTimesOnly) {
    Choices choices = OneFamily(Modes[0], Times, 5);
    EXPECT_EQ(MakeSheet(choices).Legend,
              std::vector<std::string>{"w = Wochen, d = Tage, h = Stunden, min = Minuten, "
                                       "s = Sekunden"});
    // With the fourth family deselected and the rest selected, the sheet has no legend.
    choices.Selected = {true, true, true, false, true, true, true};
    EXPECT_TRUE(MakeSheet(choices).Legend.empty());
}

TEST(MakeClassSet, LimitsThatLeaveNothingGiveAnEmptySheetNotAHang) {
    Choices choices = OneFamily(Modes[0], Volumes, 7);
    // With a single unit bit there is no second unit to convert to, so MakeSheet must return with
    // zero tasks.
    choices.Limit.Units[Volumes] = 1u << 4; // km³ alone: never a whole task
    EXPECT_TRUE(MakeSheet(choices).Tasks.empty());
}

TEST(PrintedTaskLine, OneBlankBeforeTheEqualsSign) {
    // The aggregate order here is task line, answer, game. The doubled blank before "=" in the
    // first task is reduced to one; the second task already has one.
    const Task combine{"792 m 1 dm 8 cm  = ", "79218 cm", {}};
    EXPECT_EQ(PrintedTaskLine(combine), "792 m 1 dm 8 cm = ");
    const Task split{"79218 cm = ", "792 m 1 dm 8 cm ", {}};
    EXPECT_EQ(PrintedTaskLine(split), "79218 cm = ");
}

TEST(AnswerIsTheTask, ByItsQuantityNotItsBlanks) {
    // The first two answers equal their task's quantity apart from blanks and " = "; the third
    // splits 79218 cm into m, dm and cm.
    const Task rows[] = {
        {std::string("930000738 m³ = "_w), std::string("930000738 m³ "_w), {}},
        {"3 w  = ", "3 w", {}},
        {"79218 cm = ", "792 m 1 dm 8 cm ", {}},
    };
    EXPECT_TRUE(AnswerIsTheTask(rows[0]));
    EXPECT_TRUE(AnswerIsTheTask(rows[1]));
    EXPECT_FALSE(AnswerIsTheTask(rows[2]));
}

TEST(UnitBySymbol, EveryUnitAndItsPlainSpelling) {
    const struct {
        std::string_view symbol;
        std::optional<UnitRef> unit;
    } rows[] = {
        {"km", UnitRef{Lengths, 4}},
        {"mm", UnitRef{Lengths, 0}},
        {"t", UnitRef{Masses, 3}},
        {"€"_w, UnitRef{Money, 1}},
        {"E", UnitRef{Money, 1}},
        {"w", UnitRef{Times, 4}},
        {"ha", UnitRef{Areas, 5}},
        {"km2", UnitRef{Areas, 6}},
        {"m²"_w, UnitRef{Areas, 3}},
        {"m3", UnitRef{Volumes, 3}},
        {"km³"_w, UnitRef{Volumes, 4}},
        {"hl", UnitRef{Capacities, 4}},
        {"", {}},
        {"2", {}},
        {"KM", {}},
        {"m4", {}},
    };
    // The rows cover both spellings ("m²" and "km2", "€" and "E") and some rejections: an empty
    // symbol, a bare digit, upper case and "m4".
    for (const auto& row : rows)
        EXPECT_EQ(UnitBySymbol(row.symbol), row.unit) << row.symbol;
    // Every symbol in UnitSymbols up to TopUnit must map back to its own family and index.
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        for (int u = 0; u <= TopUnit[f]; ++u)
            EXPECT_EQ(UnitBySymbol(UnitSymbols[f][u]), (UnitRef{f, u}));
}

TEST(Utf8Of, TheCharactersOfTheUnits) {
    // The _w literals passed through ToUtf8 must give the same characters as the UTF-8 source
    // text.
    EXPECT_EQ(model::ToUtf8("m² m³ € ß – x"_w), "m² m³ € ß – x");
}

} // namespace
