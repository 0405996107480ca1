// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/generator.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/levels.h"
#include "model/quantity_text.h"

namespace engine {

using namespace model;

namespace {

std::string Symbol(QuantityFamily f, int unit) {
    return std::string(UnitSymbols[f][unit]);
}

// Masses, areas and volumes would overflow 32 bits counted in unit 0, so
// their text is built from the digits of the amount in the drawn unit,
// padded with zero groups for every smaller unit.
std::string DigitGroups(QuantityFamily f, std::int32_t amount, int u) {
    const int width = f == Areas ? 2 : 3;
    const std::string zeros(width, '0');
    std::string digits = IntegerText(amount);
    for (int i = 0; i < u; ++i)
        digits += zeros;
    while (digits.size() % width != 0)
        digits.insert(digits.begin(), ' ');

    std::string text;
    int left = static_cast<int>(digits.size());
    if (f == Masses && left > 9) {
        left = SplitOffGroup(text, digits, left - 9, f, 3);
    } else if (f == Areas && left > 12) {
        left = SplitOffGroup(text, digits, left - 12, f, TopUnit[f]);
    } else if (f == Volumes) {
        if (left > 18)
            left = SplitOffGroup(text, digits, left - 18, f, TopUnit[f]);
        // one m³ holds 10^9 mm³: the cubic metres take up to nine digits
        if (left > 9)
            left = SplitOffGroup(text, digits, left - 9, f, TopUnit[f] - 1);
    }
    while (left > 0)
        left = SplitOffGroup(text, digits, width, f, left / width - 1);
    return text;
}

// The hint numbers run 100, 110, ... 160, one per family in family order.
constexpr std::int32_t FirstHintNumber = 100;
constexpr std::int32_t HintNumberStep = 10;

// The family lines of the hint memo: one, or two for times.
constexpr std::array<std::array<std::string_view, 2>, FamilyCount> FamilyHintLines = {{
    // clang-format off
    {"Längenmaße. Unzulässig: Dekameter, Hektometer"_w, {}},
    {"Massen. Unzulässig: Pfund, Zentner, Doppelzentner"_w, {}},
    {"Geldbeträge. Verwende € oder E für Euro, ct für Cent"_w, {}},
    {"Zeiten. Unzulässig: Monate, Jahre"_w, "Verwende w=Wochen, d=Tage, h=Stunden, min=Minuten, s=Sekunden"_w},
    {"Flächeninhalte. Benutze ² für den Exponenten: [AltGr]+[2]"_w, {}},
    {"Rauminhalte. Benutze ³ für den Exponenten: [AltGr]+[3]"_w, {}},
    {"Hohlmaße. Verwende hl, l, dl, cl, ml."_w, {}},
    // clang-format on
}};

// What a family's recipe leaves besides ExpectedText: the amount of the
// exercise counted in the drawn unit, and the working amount at the end.
struct Amounts {
    std::int32_t Drawn = 0;
    std::int32_t Working = 0;
};

// A recipe draws the amount of family f in unit u (times may lower u) and
// writes ExpectedText.
using Recipe = Amounts (*)(GameState& game, Random& random, QuantityFamily f, int& u);

// Lengths and capacities differ only in their hint.
Amounts DrawLengthsOrCapacities(GameState& game, Random& random, QuantityFamily f, int& u) {
    std::int32_t working = 1;
    for (int i = 0; i < 8 - u; ++i)
        working *= random.Draw(5) + 5;
    working += 1093;
    ThinOutDigits(working, random);
    const std::int32_t drawn = working;
    // units 0 to 3 are 1, 10, 100 and 1000 of unit 0 in both families
    for (int i = 0; i < u; ++i)
        working *= 10;
    game.ExpectedText = AmountToMixed(working, f);
    return {drawn, working};
}

Amounts DrawMasses(GameState& game, Random& random, QuantityFamily f, int& u) {
    std::int32_t working = 1;
    for (int i = 0; i < 3 - u; ++i)
        working *= random.Draw(950) + 50;
    working += 1000;
    ThinOutDigits(working, random);
    game.ExpectedText = DigitGroups(f, working, u);
    return {working, working};
}

Amounts DrawMoney(GameState& game, Random& random, QuantityFamily f, int&) {
    std::int32_t working = random.Draw(30) + 70;
    const int k = random.Draw(3) + 3;
    for (int i = 0; i < k; ++i)
        working *= random.Draw(5) + 5;
    // the only recipe that adds its constant after thinning
    ThinOutDigits(working, random);
    working += 103;
    game.ExpectedText = AmountToMixed(working, f);
    return {working, working};
}

Amounts DrawTimes(GameState& game, Random& random, QuantityFamily f, int& u) {
    // decimal exercises are never drawn in days
    if (game.DecimalMode && u > 2) {
        u = 2;
        game.AnswerUnit = 2;
    }
    const std::int32_t span = 23 * (4 - u) * (4 - u) * (4 - u) * (4 - u);
    std::int32_t working = random.Draw(span) + (u <= 1 ? 68 : 8);
    ThinOutDigits(working, random);
    if (game.DecimalMode)
        SnapTimeToUnit(u, working);
    const std::int32_t drawn = working;
    static constexpr std::int32_t Seconds[] = {1, 60, 3600, 86400};
    working *= Seconds[u];
    game.ExpectedText = AmountToMixed(working, f);
    return {drawn, working};
}

Amounts DrawAreas(GameState& game, Random& random, QuantityFamily f, int& u) {
    std::int32_t working = 1;
    for (int i = 0; i < 3 - u / 3; ++i)
        working *= random.Draw(900) + 100;
    working += 100;
    ThinOutDigits(working, random);
    game.ExpectedText = DigitGroups(f, working, u);
    return {working, working};
}

Amounts DrawVolumes(GameState& game, Random& random, QuantityFamily f, int& u) {
    std::int32_t working = 1;
    if (u == 3) {
        // a × b stays below 2^31 and the constant leaves room for the 100 below
        const std::int32_t a = random.Draw(40000) + 1;
        const std::int32_t b = random.Draw(40000) + 1;
        const std::int32_t c = random.Draw(2) + 1;
        working = (2147483547 - a * b) / c;
    } else {
        for (int i = 0; i < 5 - u; ++i)
            working *= random.Draw(40) + 30;
    }
    working += 100;
    ThinOutDigits(working, random);
    game.ExpectedText = DigitGroups(f, working, u);
    return {working, working};
}

// In family order.
constexpr std::array<Recipe, FamilyCount> Recipes = {
    DrawLengthsOrCapacities, DrawMasses, DrawMoney, DrawTimes, DrawAreas, DrawVolumes,
    DrawLengthsOrCapacities,
};

std::int32_t HintNumberOf(QuantityFamily f) {
    return FirstHintNumber + HintNumberStep * f;
}

// The task line in the game type's form; in combine mode the answer counts
// the smallest unit the task line names. ExpectedAmount keeps the working
// amount in the split modes, where only ExpectedText is judged.
void PoseTaskLine(Exercise& exercise, GameState& game, QuantityFamily f, int u, Amounts amounts) {
    std::int32_t drawn = amounts.Drawn;
    if (game.SplitMode && game.DecimalMode) {
        double value = drawn;
        const int unit = ClimbToLargestUnit(f, u, value);
        exercise.TaskLine = FormatDecimal(value) + " " + Symbol(f, unit) + " = ";
        game.ExpectedAmount = amounts.Working;
    } else if (game.SplitMode) {
        exercise.TaskLine = IntegerText(drawn) + " " + Symbol(f, u) + " = ";
        game.ExpectedAmount = amounts.Working;
    } else {
        NormalForm shown = NormaliseMixed(game.ExpectedText, f);
        exercise.TaskLine = shown.Text + " = ";
        exercise.TaskLooksWrong = shown.LooksWrong;
        while (game.AnswerUnit < TopUnit[f] && drawn % UnitFactors[f][game.AnswerUnit] == 0) {
            drawn /= UnitFactors[f][game.AnswerUnit];
            ++game.AnswerUnit;
        }
        game.ExpectedAmount = drawn;
    }
}

} // namespace

void ThinOutDigits(std::int32_t& amount, Random& random) {
    if (amount < 100)
        return; // one or two digits have no inner digit to thin
    std::string s = IntegerText(amount);
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (random.Draw(3) == 0)
            s[i] = '0';
    std::int32_t value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    amount = value;
}

void SnapTimeToUnit(int unit, std::int32_t& amount) {
    static constexpr std::int32_t Multiples[] = {189, 63, 21, 7};
    if (unit < 0 || unit > 3)
        return;
    const std::int32_t m = Multiples[unit];
    amount -= amount % m;
    // An amount below the multiple would leave nothing to convert; the
    // multiple itself is the smallest exercise that still makes sense.
    if (amount <= 0)
        amount = m;
}

HintLines HintLinesFor(const GameState& game, std::int32_t hintNumber) {
    const HintLines instructions = InstructionLines(game);
    HintLines lines;
    lines.reserve(8);
    lines.emplace_back(" "_w);
    lines.emplace_back(instructions[0]);
    lines.emplace_back(" "_w);
    const std::int64_t offset = std::int64_t{hintNumber} - FirstHintNumber;
    if (offset >= 0 && offset % HintNumberStep == 0 && offset / HintNumberStep < FamilyCount) {
        for (std::string_view line : FamilyHintLines[offset / HintNumberStep])
            if (!line.empty())
                lines.emplace_back(line);
    }
    lines.emplace_back(" "_w);
    lines.emplace_back(instructions[1]);
    lines.emplace_back(" "_w);
    return lines;
}

HintLines InstructionLines(const GameState& game) {
    std::string_view modeLine;
    if (game.SplitMode)
        modeLine = "Schreibe als gemischte Größe mit ganzzahligen Maßzahlen!"_w;
    else if (game.DecimalMode)
        modeLine = "Schreibe als Kommazahl mit der größten angegebenen Einheit!"_w;
    else
        modeLine = "Schreibe als ganze Zahl mit der kleinsten angegebenen Einheit!"_w;
    return {modeLine, "Groß- und Kleinschreibung bei den Einheiten ist zu beachten!"_w};
}

Exercise MakeExercise(GameState& game, Random& random) {
    if (game.Limits)
        if (std::optional<Exercise> limited = MakeLimitedExercise(game, random, *game.Limits))
            return std::move(*limited);
    const QuantityFamily f = game.CurrentFamily;
    Exercise exercise;
    exercise.Title = "* " + std::string(FamilyNames[f]) + " *";
    game.ExpectedText.clear();

    int u = random.Draw(TopUnit[f]);
    game.AnswerUnit = static_cast<std::uint8_t>(u);
    const Amounts amounts = Recipes[f](game, random, f, u);
    exercise.DrawnUnit = u;
    exercise.Hints = HintLinesFor(game, HintNumberOf(f));
    PoseTaskLine(exercise, game, f, u, amounts);
    return exercise;
}

} // namespace engine
