// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Many seeded exercises of every family in every mode: each must be
// consistent, and the answer the control line shows must be judged right
// when typed, while the same answer one higher is judged wrong.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/checkers.h"
#include "engine/generator.h"
#include "model/quantity_text.h"

using namespace engine;
using namespace model;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One more in the last number of the text: the last run of digits in split
// and whole mode, the whole part of the decimal number in decimal mode.
std::string OneMore(std::string text, bool decimalNumber) {
    std::size_t end = text.size();
    while (end > 0 && !IsDigit(text[end - 1]))
        --end;
    if (end == 0)
        return text + "1";
    std::size_t begin = end;
    while (begin > 0 && IsDigit(text[begin - 1]))
        --begin;
    if (decimalNumber && begin > 0 && text[begin - 1] == ',') {
        end = begin - 1;
        begin = end;
        while (begin > 0 && IsDigit(text[begin - 1]))
            --begin;
    }
    std::size_t i = end;
    while (i > begin && text[i - 1] == '9')
        text[--i] = '0';
    if (i > begin)
        ++text[i - 1];
    else
        text.insert(begin, 1, '1');
    return text;
}

TEST(PropertyHelpers, OneMore) {
    EXPECT_EQ(OneMore("792 m 1 dm 8 cm ", false), "792 m 1 dm 9 cm ");
    EXPECT_EQ(OneMore("1 d 59 s ", false), "1 d 60 s ");
    EXPECT_EQ(OneMore("999 ct", false), "1000 ct");
    EXPECT_EQ(OneMore("1,75 d", true), "2,75 d");
    EXPECT_EQ(OneMore("9,5 min", true), "10,5 min");
    EXPECT_EQ(OneMore("10 mm", true), "11 mm");
}

struct ModeCase {
    const char* name;
    bool split;
    bool decimal;
};

constexpr std::array<ModeCase, 4> Modes = {{{"SplitWhole", true, false},
                                            {"SplitDecimal", true, true},
                                            {"CombineWhole", false, false},
                                            {"CombineDecimal", false, true}}};

class EveryFamilyEveryModeTest
    : public testing::TestWithParam<std::tuple<QuantityFamily, ModeCase>> {};

TEST_P(EveryFamilyEveryModeTest, ControlLineIsJudgedRight) {
    const auto [family, mode] = GetParam();
    constexpr int Exercises = 400;
    StdRandom random(1000u * family + 17u * mode.split + 3u * mode.decimal + 1);
    GameState game;
    game.SplitMode = mode.split;
    game.DecimalMode = mode.decimal;
    game.CurrentFamily = family;
    // stops at the first exercise that fails, which the trace names
    for (int i = 0; i < Exercises && !HasFailure(); ++i) {
        const Exercise exercise = MakeExercise(game, random);
        SCOPED_TRACE(testing::Message() << "exercise " << i << ": task '" << exercise.TaskLine
                                        << "', expected '" << game.ExpectedText << "'");

        EXPECT_GT(game.ExpectedAmount, 0);
        EXPECT_LE(game.AnswerUnit, TopUnit[family]);
        EXPECT_FALSE(exercise.TaskLooksWrong);
        const NormalForm normal = NormaliseMixed(game.ExpectedText, family);
        EXPECT_FALSE(normal.Text.empty());
        EXPECT_FALSE(normal.LooksWrong);
        EXPECT_EQ(exercise.Title, "* " + std::string(FamilyNames[family]) + " *");
        EXPECT_GE(exercise.Hints.size(), 7u);
        if (!mode.split) {
            EXPECT_EQ(exercise.TaskLine, normal.Text + " = ");
        }
        if (family == Times && mode.decimal && mode.split) {
            EXPECT_LE(game.AnswerUnit, 2); // never drawn in days
        }

        const Judgement shown = CheckAnswer(game, "");
        const Judgement typed = CheckAnswer(game, shown.ControlText);
        EXPECT_TRUE(typed.Verdict) << "control line '" << shown.ControlText << "'";
        EXPECT_NE(typed.InputText, BadInputText());
        const std::string changed = OneMore(shown.ControlText, !mode.split && mode.decimal);
        EXPECT_FALSE(CheckAnswer(game, changed).Verdict) << "changed answer '" << changed << "'";
    }
}

// The key of a worksheet: the control line of every judgement, right or
// wrong, and judged right when typed.
TEST_P(EveryFamilyEveryModeTest, RightAnswerTextIsTheControlLine) {
    const auto [family, mode] = GetParam();
    constexpr int Exercises = 400;
    StdRandom random(7000u * family + 17u * mode.split + 3u * mode.decimal + 5);
    GameState game;
    game.SplitMode = mode.split;
    game.DecimalMode = mode.decimal;
    game.CurrentFamily = family;
    for (int i = 0; i < Exercises && !HasFailure(); ++i) {
        const Exercise exercise = MakeExercise(game, random);
        SCOPED_TRACE(testing::Message() << "exercise " << i << ": task '" << exercise.TaskLine
                                        << "', expected '" << game.ExpectedText << "'");
        const std::string key = RightAnswerText(game);
        EXPECT_EQ(key, CheckAnswer(game, "").ControlText);
        EXPECT_EQ(key, CheckAnswer(game, "1 x").ControlText);
        const Judgement typed = CheckAnswer(game, key);
        EXPECT_EQ(typed.ControlText, key);
        EXPECT_TRUE(typed.Verdict) << "key '" << key << "'";
        EXPECT_NE(typed.InputText, BadInputText());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, EveryFamilyEveryModeTest,
                         testing::Combine(testing::Range(0, FamilyCount), testing::ValuesIn(Modes)),
                         [](const auto& info) {
                             return "Family" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
