// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The three checkers on arbitrary answers against real exercises. The first
// bytes choose the family, the game type, the number kind, the seed of the
// exercise and how the answer is built; the rest are the answer's bytes.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/checkers.h"
#include "engine/game_state.h"
#include "engine/generator.h"
#include "engine/random.h"
#include "fuzz_check.h"
#include "model/quantity_text.h"

using namespace engine;
using namespace model;

namespace {

using fuzz::Shown;

enum class Mode { Split, Decimal, Whole };

Judgement Check(Mode mode, const GameState& game, std::string_view answer) {
    switch (mode) {
    case Mode::Split:
        return CheckSplitAnswer(answer, game.ExpectedText, game.CurrentFamily);
    case Mode::Decimal:
        return CheckDecimalAnswer(answer, game.CurrentFamily, game.ExpectedAmount, game.AnswerUnit);
    case Mode::Whole:
        break;
    }
    return CheckWholeAnswer(answer, game.CurrentFamily, game.ExpectedAmount, game.AnswerUnit);
}

bool Same(const Judgement& a, const Judgement& b) {
    return a.Verdict == b.Verdict && a.InputText == b.InputText && a.ControlText == b.ControlText &&
           a.ControlBeforeScoring == b.ControlBeforeScoring;
}

// Combine mode with decimal numbers, as written down: the expected value
// climbs the units while the factor is below it; the answer is a number run,
// blanks, and the unit; positions were byte counters that end at 255.
struct DecimalReference {
    bool verdict = false;
    bool readable = false;
};

DecimalReference JudgeDecimal(std::string_view answer, QuantityFamily f, std::int32_t amount,
                              int unit) {
    double expected = amount;
    int k = unit;
    while (k < TopUnit[f] && UnitFactors[f][k] < expected) {
        expected /= UnitFactors[f][k];
        ++k;
    }

    std::size_t p = 0;
    while (p < answer.size() &&
           std::string_view("+,-.0123456789").find(answer[p]) != std::string_view::npos)
        ++p;
    std::string run(answer.substr(0, p));
    for (char& c : run)
        if (c == '.')
            c = ',';

    DecimalReference ref;
    double typed = 0;
    std::size_t i = run.empty() || (run[0] != '+' && run[0] != '-') ? 0 : 1;
    const std::string body = run.substr(i);
    const bool wellFormed = !body.empty() && body.find_first_of("+-") == std::string::npos &&
                            std::count(body.begin(), body.end(), ',') <= 1;
    if (wellFormed && p < 255) {
        ref.readable = true;
        std::string number = body;
        std::replace(number.begin(), number.end(), ',', '.');
        if (number != ".")
            std::from_chars(number.data(), number.data() + number.size(), typed);
        if (run[0] == '-')
            typed = -typed;
    }
    if (p >= 255)
        return ref;
    while (p < answer.size() && answer[p] == ' ') {
        if (p + 1 >= 255) // the blank at position 255
            return ref;
        ++p;
    }
    std::string typedUnit = StripBlanks(answer.substr(p, RestLimit));
    if (typedUnit == "E")
        typedUnit = "\x80";
    ref.verdict = typedUnit == UnitSymbols[f][k] && FormatDecimal(typed) == FormatDecimal(expected);
    return ref;
}

// Replaces a piece of `base` by the bytes behind the first two of `typed`.
// The first chooses where the piece starts: with its high bit set at a blank
// (behind a number or a unit), else at any byte; the second how long it is
// (255: to the end).
std::string Splice(const std::string& base, std::string_view typed) {
    fuzz::Bytes bytes(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size());
    const std::uint8_t where = bytes.Byte();
    const std::uint8_t length = bytes.Byte();
    const std::string_view insert = bytes.Rest();
    std::size_t at = base.size();
    if (where & 0x80) {
        int blank = (where & 0x7F) % (1 + std::count(base.begin(), base.end(), ' '));
        for (std::size_t i = 0; i < base.size(); ++i)
            if (base[i] == ' ' && blank-- == 0) {
                at = i;
                break;
            }
    } else {
        at = where % (base.size() + 1);
    }
    const std::size_t cut = length == 0xFF ? base.size() - at : length % (base.size() - at + 1);
    return base.substr(0, at) + std::string(insert) + base.substr(at + cut);
}

std::string Describe(const Judgement& j) {
    return std::string("verdict ") + (j.Verdict ? "right" : "wrong") + ", input line " +
           Shown(j.InputText) + ", control line " + Shown(j.ControlText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    const QuantityFamily family = bytes.Byte() % FamilyCount;
    const std::uint8_t flags = bytes.Byte();
    const std::uint64_t seed = bytes.Value<std::uint64_t>();
    const std::string_view typed = bytes.Rest();

    GameState game;
    game.SplitMode = flags & 1;
    game.DecimalMode = flags & 2;
    game.CurrentFamily = family;
    StdRandom random(seed);
    MakeExercise(game, random);
    const Mode mode = game.SplitMode ? Mode::Split : game.DecimalMode ? Mode::Decimal : Mode::Whole;

    const auto exercise = [&] {
        return "family " + std::to_string(family) + ", split " + std::to_string(game.SplitMode) +
               ", decimal " + std::to_string(game.DecimalMode) + ", seed " + std::to_string(seed) +
               "\nexpected text " + Shown(game.ExpectedText) + ", expected amount " +
               std::to_string(game.ExpectedAmount) + ", answer unit " +
               std::to_string(game.AnswerUnit);
    };
    // The checkers index the unit tables with it.
    FUZZ_CHECK(game.AnswerUnit <= TopUnit[family], exercise());

    // The answer: the typed bytes alone, or the right answer (or the raw
    // expected text) with a piece of it replaced by them, so that near misses
    // are tried as often as wild text.
    const std::string control = Check(mode, game, "").ControlText;
    std::string answer;
    if (const int build = (flags >> 2) & 3; build == 0 || build == 3) {
        answer = typed;
    } else {
        answer = Splice(build == 1 ? control : game.ExpectedText, typed);
    }

    const Judgement j = Check(mode, game, answer);
    const auto context = [&] {
        return exercise() + "\nanswer " + Shown(answer) + "\n" + Describe(j);
    };

    // One checker judges, the one of the game's mode, and it judges the same
    // answer the same way every time.
    FUZZ_CHECK(Same(CheckAnswer(game, answer), j), context());
    FUZZ_CHECK(Same(Check(mode, game, answer), j), context());
    FUZZ_CHECK(j.ControlText == control, "the control line depends on the answer\n" + context());
    FUZZ_CHECK(j.ControlBeforeScoring == (mode == Mode::Split), context());

    // The right answer that the control line shows is right when typed.
    const Judgement typedControl = Check(mode, game, control);
    FUZZ_CHECK(typedControl.Verdict, "the control line typed is judged wrong\n" + exercise() +
                                         "\n" + Describe(typedControl));

    switch (mode) {
    case Mode::Split: {
        // The input line shows the normal form of the answer, or the message
        // when that or the expected normal form looks wrong.
        const std::string typedForm = NormaliseMixed(answer, family).Text;
        const std::string expectedForm = NormaliseMixed(game.ExpectedText, family).Text;
        const bool bad = LooksWrong(typedForm, family) || LooksWrong(expectedForm, family);
        FUZZ_CHECK(j.InputText == (bad ? std::string(BadInputText()) : typedForm), context());
        // Right exactly when the normal forms, normalised once more, agree.
        const bool right = NormaliseMixed(StripBlanks(typedForm), family).Text ==
                           NormaliseMixed(StripBlanks(expectedForm), family).Text;
        FUZZ_CHECK(j.Verdict == right, context());
        FUZZ_CHECK(j.ControlText == expectedForm, context());
        // Blanks are forgiven everywhere.
        FUZZ_CHECK(Check(mode, game, StripBlanks(answer)).Verdict == j.Verdict, context());
        // The expected text as the generator wrote it, zero parts and all.
        FUZZ_CHECK(Check(mode, game, game.ExpectedText).Verdict,
                   "the expected text typed is judged wrong\n" + exercise());
        break;
    }
    case Mode::Decimal: {
        const DecimalReference ref =
            JudgeDecimal(answer, family, game.ExpectedAmount, game.AnswerUnit);
        FUZZ_CHECK(j.Verdict == ref.verdict, context());
        FUZZ_CHECK(j.InputText == (ref.readable ? answer : std::string(BadInputText())), context());
        // A right answer was readable, unless 0 was expected.
        FUZZ_CHECK(!j.Verdict || game.ExpectedAmount == 0 || j.InputText == answer, context());
        break;
    }
    case Mode::Whole:
        FUZZ_CHECK(j.InputText == answer, context());
        FUZZ_CHECK(j.Verdict == (StripBlanks(answer) == StripBlanks(control)), context());
        break;
    }
    return 0;
}
