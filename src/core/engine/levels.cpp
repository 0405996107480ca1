// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/levels.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "model/quantity_text.h"

namespace engine {

using namespace model;

namespace {

struct LevelRow {
    std::string_view Name;
    std::string_view Key;
    TaskLimits Limits;
};

// Unit bits in family order: lengths mm cm dm m km, masses mg g kg t, money
// ct €, times s min h d w, areas mm² … km², volumes mm³ … km³, capacities
// ml cl dl l hl; bit 0 is the smallest unit.
constexpr std::array<LevelRow, LevelCount> LevelTable = {{
    // the designed game: every unit, the comma anywhere
    {"wie im Spiel",
     "",
     {{0x1F, 0x0F, 0x03, 0x1F, 0x7F, 0x1F, 0x1F},
      {0x1F, 0x0F, 0x03, 0x1F, 0x7F, 0x1F, 0x1F},
      9,
      9}},
    // years 3/4: €/ct, mm–km without dm, g/kg, ml/l, s–d; numbers to a million, comma for € and
    // m/cm
    {"Klasse 3/4",
     "3/4",
     {{0x1B, 0x06, 0x03, 0x0F, 0, 0, 0x09}, {0x0A, 0, 0x03, 0, 0, 0, 0}, 6, 2}},
    // year 5: adds dm, t, mg and weeks; the comma for money and lengths
    {"Klasse 5", "5", {{0x1F, 0x0F, 0x03, 0x1F, 0, 0, 0x09}, {0x1F, 0, 0x03, 0, 0, 0, 0}, 7, 3}},
    // year 6: adds areas and volumes mm³–m³ with ml/l; decimals to thousandths
    {"Klasse 6",
     "6",
     {{0x1F, 0x0F, 0x03, 0x1F, 0x7F, 0x0F, 0x09}, {0x1F, 0x0F, 0x03, 0, 0x7F, 0x0F, 0x09}, 8, 3}},
    // years 7 on: every family and unit; no curriculum asks for km³
    {"Klasse 7+",
     "7",
     {{0x1F, 0x0F, 0x03, 0x1F, 0x7F, 0x0F, 0x1F},
      {0x1F, 0x0F, 0x03, 0x1F, 0x7F, 0x0F, 0x1F},
      9,
      3}},
}};

std::int64_t Power10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int DigitCount(std::int64_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

bool Allowed(std::uint8_t bits, int unit) {
    return (bits >> unit & 1) != 0;
}

// How many of the small unit make one of the large.
std::int64_t FactorOf(UnitPair pair) {
    std::int64_t factor = 1;
    for (int u = pair.Small; u < pair.Large; ++u)
        factor *= UnitFactors[pair.Family][u];
    return factor;
}

// The range of one pair: the small unit's number is a multiple of Step below
// Factor, so that its decimal fraction ends within the allowed places; the
// large unit's number stays below the next unit of the family (so neither
// the mixed form nor the comma answer climbs past the pair) and within the
// digits.
struct PairRange {
    std::int64_t Factor = 1;
    std::int64_t Step = 1;
    int Decimals = 0; // the most decimal places of a comma number
    std::int64_t LargeMost = 0;
    std::int64_t SmallMost = 0; // the largest multiple of Step allowed
};

PairRange RangeOf(const TaskLimits& limits, UnitPair pair, bool decimalMode) {
    PairRange range;
    range.Factor = FactorOf(pair);
    const int digits = std::clamp(limits.MaxDigits, 1, MostLimitedDigits);
    if (decimalMode) {
        const int places = std::clamp(limits.MaxDecimals, 0, 9);
        range.Step = range.Factor / std::gcd(range.Factor, Power10(places));
        const std::int64_t denominator = range.Factor / range.Step;
        while (Power10(range.Decimals) % denominator != 0)
            ++range.Decimals;
    }
    range.SmallMost = std::min(range.Factor - 1, Power10(digits) - 1) / range.Step * range.Step;
    std::int64_t most = 0;
    if (decimalMode)
        most = range.Decimals < digits ? Power10(digits - range.Decimals) - 1 : 0;
    else
        most = (Power10(digits) - range.Factor) / range.Factor;
    if (pair.Large < TopUnit[pair.Family])
        most = std::min<std::int64_t>(most, UnitFactors[pair.Family][pair.Large] - 1);
    // the whole amount in the small unit is the judge's 32-bit amount
    most = std::min<std::int64_t>(most, (INT32_MAX - range.SmallMost) / range.Factor);
    range.LargeMost = most;
    return range;
}

bool Possible(const PairRange& range) {
    return range.LargeMost >= 1 && range.SmallMost >= range.Step && range.Step < range.Factor;
}

// A number of `digits` digits (0: any) from 1 to most; the digit count is
// drawn first, so that short and long numbers come alike.
std::int64_t DrawLarge(Random& random, std::int64_t most, int digits) {
    const int longest = DigitCount(most);
    if (digits <= 0 || digits > longest)
        digits = 1 + random.Draw(longest);
    const std::int64_t low = Power10(digits - 1);
    const std::int64_t high = std::min(most, Power10(digits) - 1);
    return low + random.Draw(static_cast<std::int32_t>(high - low + 1));
}

// The exact decimal text of large + small / factor, a comma, no trailing zeros.
std::string DecimalText(std::int64_t large, std::int64_t small, const PairRange& range) {
    std::string text = IntegerText(large);
    if (small == 0 || range.Decimals == 0)
        return text;
    std::string fraction = IntegerText(small * Power10(range.Decimals) / range.Factor);
    fraction.insert(0, static_cast<std::size_t>(range.Decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return text + "," + fraction;
}

std::string Symbol(QuantityFamily f, int unit) {
    return std::string(UnitSymbols[f][unit]);
}

} // namespace

std::string_view LevelName(Level level) {
    return LevelTable[static_cast<std::size_t>(std::clamp(level, 0, LevelCount - 1))].Name;
}

std::string_view LevelKey(Level level) {
    return LevelTable[static_cast<std::size_t>(std::clamp(level, 0, LevelCount - 1))].Key;
}

std::optional<Level> LevelByKey(std::string_view key) {
    if (key == "3" || key == "4")
        return 1;
    if (key == "7+")
        return 4;
    for (Level level = 1; level < LevelCount; ++level)
        if (key == LevelTable[static_cast<std::size_t>(level)].Key)
            return level;
    return std::nullopt;
}

TaskLimits LevelLimits(Level level) {
    return LevelTable[static_cast<std::size_t>(std::clamp(level, 0, LevelCount - 1))].Limits;
}

std::vector<UnitPair> AllowedPairs(const TaskLimits& limits, QuantityFamily f, bool splitMode,
                                   bool decimalMode) {
    (void)splitMode; // both game types take the same pairs
    std::vector<UnitPair> pairs;
    if (f < 0 || f >= FamilyCount)
        return pairs;
    int small = -1;
    for (int u = 0; u <= TopUnit[f]; ++u) {
        if (!Allowed(limits.Units[f], u))
            continue;
        const UnitPair pair{f, u, small};
        const bool comma =
            Allowed(limits.CommaUnits[f], u) && small >= 0 && Allowed(limits.CommaUnits[f], small);
        if (small >= 0 && (!decimalMode || comma) && Possible(RangeOf(limits, pair, decimalMode)))
            pairs.push_back(pair);
        small = u;
    }
    return pairs;
}

int MostLargeDigits(const TaskLimits& limits, UnitPair pair, bool decimalMode) {
    return DigitCount(std::max<std::int64_t>(1, RangeOf(limits, pair, decimalMode).LargeMost));
}

Exercise MakePairExercise(GameState& game, Random& random, const TaskLimits& limits, UnitPair pair,
                          int largeDigits) {
    const QuantityFamily f = pair.Family;
    const PairRange range = RangeOf(limits, pair, game.DecimalMode);
    const std::int64_t large = DrawLarge(random, range.LargeMost, largeDigits);
    const std::int64_t small =
        range.Step * (1 + random.Draw(static_cast<std::int32_t>(range.SmallMost / range.Step)));
    const std::int64_t amount = large * range.Factor + small;

    Exercise exercise;
    exercise.Title = "* " + std::string(FamilyNames[f]) + " *";
    exercise.Hints = HintLinesFor(game, 100 + 10 * f);
    game.ExpectedText = IntegerText(large) + " " + Symbol(f, pair.Large) + " " +
                        IntegerText(small) + " " + Symbol(f, pair.Small) + " ";
    game.ExpectedAmount = static_cast<std::int32_t>(amount);
    game.AnswerUnit = static_cast<std::uint8_t>(pair.Small);
    exercise.DrawnUnit = pair.Small;
    if (game.SplitMode && game.DecimalMode) {
        exercise.TaskLine = DecimalText(large, small, range) + " " + Symbol(f, pair.Large) + " = ";
    } else if (game.SplitMode) {
        exercise.TaskLine = IntegerText(amount) + " " + Symbol(f, pair.Small) + " = ";
    } else {
        const NormalForm shown = NormaliseMixed(game.ExpectedText, f);
        exercise.TaskLine = shown.Text + " = ";
        exercise.TaskLooksWrong = shown.LooksWrong;
    }
    return exercise;
}

std::optional<Exercise> MakeLimitedExercise(GameState& game, Random& random,
                                            const TaskLimits& limits) {
    const std::vector<UnitPair> pairs =
        AllowedPairs(limits, game.CurrentFamily, game.SplitMode, game.DecimalMode);
    if (pairs.empty())
        return std::nullopt;
    const UnitPair pair =
        pairs[static_cast<std::size_t>(random.Draw(static_cast<std::int32_t>(pairs.size())))];
    return MakePairExercise(game, random, limits, pair);
}

} // namespace engine
