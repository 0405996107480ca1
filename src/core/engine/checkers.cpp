// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/checkers.h"

#include <optional>

#include "model/quantity_text.h"
#include "model/real_text.h"

namespace engine {

using namespace model;

namespace {

// The designed game counts positions in a decimal answer in one byte: a
// number run, or the blanks behind it, that reach the 255th character leave
// the answer unreadable, and it is judged wrong.
constexpr std::size_t PositionLimit = 255;

bool InNumberRun(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.';
}

// An optional sign, then digits with at most one comma; a lone comma is 0.
// Read without the process locale.
std::optional<double> ReadDecimal(std::string_view run) {
    std::size_t i = 0;
    bool negative = false;
    if (i < run.size() && (run[i] == '+' || run[i] == '-')) {
        negative = run[i] == '-';
        ++i;
    }
    std::string body(run.substr(i));
    if (body.empty())
        return std::nullopt;
    int commas = 0;
    for (char& c : body) {
        if (c == ',') {
            if (++commas > 1)
                return std::nullopt;
            c = '.';
        } else if (c < '0' || c > '9') {
            return std::nullopt; // a second sign, or a sign after a digit
        }
    }
    double value = 0.0;
    if (body != ".") {
        const std::optional<double> read = model::ReadFixed(body);
        if (!read)
            return std::nullopt;
        value = *read;
    }
    return negative ? -value : value;
}

// The right answers as the control line shows them. The checkers judge
// against these very texts, so the key a worksheet prints is the one the game
// accepts.

std::string SplitControlText(const std::string& expectedText, QuantityFamily family) {
    return NormaliseMixed(expectedText, family).Text;
}

// Decimal mode compares the number as formatted text, and the unit symbol.
struct DecimalRightAnswer {
    std::string Number;
    std::string_view Symbol;
    std::string Text() const { return Number + " " + std::string(Symbol); }
};

DecimalRightAnswer DecimalControl(QuantityFamily family, std::int32_t amount, int unit) {
    double expected = amount;
    const int largest = ClimbToLargestUnit(family, unit, expected);
    return {FormatDecimal(expected), UnitSymbols[family][largest]};
}

std::string WholeControlText(QuantityFamily family, std::int32_t amount, int unit) {
    return IntegerText(amount) + " " + std::string(UnitSymbols[family][unit]);
}

} // namespace

std::string_view BadInputText() {
    return "beknackte Eingabe";
}

Judgement CheckSplitAnswer(std::string_view answer, const std::string& expectedText,
                           QuantityFamily family) {
    Judgement judgement;
    const NormalForm typed = NormaliseMixed(answer, family);
    judgement.ControlText = SplitControlText(expectedText, family);
    // Only the test on the normal forms decides what the input line keeps:
    // '5 E' looks wrong for money, its normal form '5 € ' does not.
    // NormaliseMixed strips the blanks itself, for the test as for the form.
    const NormalForm typedAgain = NormaliseMixed(typed.Text, family);
    const NormalForm expectedAgain = NormaliseMixed(judgement.ControlText, family);
    judgement.Verdict = typedAgain.Text == expectedAgain.Text;
    judgement.InputText = typedAgain.LooksWrong || expectedAgain.LooksWrong
                              ? std::string(BadInputText())
                              : typed.Text;
    judgement.ControlBeforeScoring = true;
    return judgement;
}

Judgement CheckDecimalAnswer(std::string_view answer, QuantityFamily family, std::int32_t amount,
                             int unit) {
    Judgement judgement;
    judgement.InputText = std::string(answer);

    const DecimalRightAnswer expected = DecimalControl(family, amount, unit);
    judgement.ControlText = expected.Text();

    std::size_t run = 0;
    while (run < answer.size() && run < PositionLimit && InNumberRun(answer[run]))
        ++run;
    bool fits = run < PositionLimit;
    std::optional<double> typed;
    if (fits) {
        std::string number(answer.substr(0, run));
        UseDecimalComma(number);
        typed = ReadDecimal(number);
    }
    if (!typed)
        judgement.InputText = std::string(BadInputText());

    // Indices count from 0: the 255th character is index 254.
    std::size_t p = run;
    while (fits && p < answer.size() && answer[p] == ' ') {
        if (p + 1 >= PositionLimit)
            fits = false;
        ++p;
    }
    std::string unitText;
    if (fits) {
        unitText = StripBlanks(answer.substr(p, RestLimit));
        if (unitText == "E")
            unitText = "€"_w;
    }

    judgement.Verdict = fits && unitText == expected.Symbol &&
                        FormatDecimal(typed.value_or(0.0)) == expected.Number;
    judgement.ControlBeforeScoring = false;
    return judgement;
}

Judgement CheckWholeAnswer(std::string_view answer, QuantityFamily family, std::int32_t amount,
                           int unit) {
    Judgement judgement;
    judgement.ControlText = WholeControlText(family, amount, unit);
    judgement.Verdict = StripBlanks(answer) == StripBlanks(judgement.ControlText);
    judgement.InputText = std::string(answer);
    judgement.ControlBeforeScoring = false;
    return judgement;
}

Judgement CheckAnswer(const GameState& game, std::string_view answer) {
    if (game.SplitMode)
        return CheckSplitAnswer(answer, game.ExpectedText, game.CurrentFamily);
    if (game.DecimalMode)
        return CheckDecimalAnswer(answer, game.CurrentFamily, game.ExpectedAmount, game.AnswerUnit);
    return CheckWholeAnswer(answer, game.CurrentFamily, game.ExpectedAmount, game.AnswerUnit);
}

std::string RightAnswerText(const GameState& game) {
    if (game.SplitMode)
        return SplitControlText(game.ExpectedText, game.CurrentFamily);
    if (game.DecimalMode)
        return DecimalControl(game.CurrentFamily, game.ExpectedAmount, game.AnswerUnit).Text();
    return WholeControlText(game.CurrentFamily, game.ExpectedAmount, game.AnswerUnit);
}

} // namespace engine
