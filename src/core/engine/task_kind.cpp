// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/task_kind.h"

#include "engine/levels.h"

namespace engine {

using namespace model;

namespace {

// A pair is a unit and the next larger one, so each family has one pair slot fewer than unit
// slots.
constexpr int PairSlots = UnitSlots - 1;

// The generator's first draw is the unit; every later draw is the game's.
class UnitGiven final : public Random {
public:
    // Only the first Draw is answered with the given unit, reduced modulo n (0 when n is not
    // positive); after it unit_ is -1 and every later draw goes to inner_. A negative unit
    // forwards from the start.
    UnitGiven(Random& inner, int unit) : inner_(inner), unit_(unit) {}
    std::int32_t Draw(std::int32_t n) override {
        if (unit_ < 0)
            return inner_.Draw(n);
        const int unit = unit_;
        unit_ = -1;
        return n > 0 ? unit % n : 0;
    }

private:
    Random& inner_;
    int unit_;
};

// A bounded number of plain draws, should the unit not be the first draw.
constexpr int RedrawLimit = 64;

// With a class level, the level's pair whose smaller unit is the kind's.
std::optional<UnitPair> LimitedPair(const GameState& game, TaskKind kind) {
    // Dereferences game.Limits, so callers check it first; the first allowed pair whose smaller
    // unit matches wins.
    for (const UnitPair& pair :
         AllowedPairs(*game.Limits, kind.Family, game.SplitMode, game.DecimalMode))
        if (pair.Small == kind.Unit)
            return pair;
    return std::nullopt;
}

} // namespace

// Mixed radix with Decimal lowest, then Split, then Unit in base PairSlots, then Family: 4-3-z-n
// gives ((4*6+3)*2+1)*2+0 = 110, below KindSlots = 168, and KindAtIndex(110) undoes it.
int KindIndex(TaskKind kind) {
    return ((kind.Family * PairSlots + kind.Unit) * 2 + (kind.Split ? 1 : 0)) * 2 +
           (kind.Decimal ? 1 : 0);
}

TaskKind KindAtIndex(int index) {
    TaskKind kind;
    kind.Decimal = index % 2 != 0;
    kind.Split = index / 2 % 2 != 0;
    kind.Unit = index / 4 % PairSlots;
    kind.Family = index / 4 / PairSlots;
    return kind;
}

// Unit must stay below TopUnit because the pair needs unit + 1; for times, unit 3 is the pair of
// days and weeks.
bool IsValidKind(TaskKind kind) {
    if (kind.Family < 0 || kind.Family >= FamilyCount)
        return false;
    if (kind.Unit < 0 || kind.Unit >= TopUnit[kind.Family])
        return false;
    // decimal time tasks are never drawn in days
    return !(kind.Family == Times && kind.Decimal && kind.Unit > 2);
}

// Split and Decimal come from the game's current settings, not from the exercise.
TaskKind KindOf(const GameState& game, const Exercise& exercise) {
    return {game.CurrentFamily, exercise.DrawnUnit, game.SplitMode, game.DecimalMode};
}

bool KindFits(const GameState& game, TaskKind kind) {
    return IsValidKind(kind) && kind.Split == game.SplitMode && kind.Decimal == game.DecimalMode &&
           game.Selection.IsSelected(kind.Family) && (!game.Limits || LimitedPair(game, kind));
}

std::vector<TaskKind> FittingKinds(const GameState& game) {
    std::vector<TaskKind> kinds;
    for (int i = 0; i < KindSlots; ++i)
        if (KindFits(game, KindAtIndex(i)))
            kinds.push_back(KindAtIndex(i));
    return kinds;
}

// The validity test keeps unit + 1 inside UnitSymbols.
std::string PairText(TaskKind kind) {
    if (!IsValidKind(kind))
        return "?";
    return std::string(UnitSymbols[kind.Family][kind.Unit]) + " und " +
           std::string(UnitSymbols[kind.Family][kind.Unit + 1]);
}

std::string KindName(TaskKind kind) {
    std::string name = PairText(kind);
    name += kind.Split ? ", zerlegen" : ", verbinden";
    name += kind.Decimal ? ", Dezimalbrüche"_w : ", natürliche Zahlen"_w;
    return name;
}

// For a valid kind, family and unit are single digits, so the code has seven characters, the shape
// ParseKindCode requires.
std::string KindCode(TaskKind kind) {
    std::string code;
    code += static_cast<char>('0' + kind.Family);
    code += '-';
    code += static_cast<char>('0' + kind.Unit);
    code += kind.Split ? "-z" : "-v";
    code += kind.Decimal ? "-d" : "-n";
    return code;
}

std::optional<TaskKind> ParseKindCode(std::string_view code) {
    if (code.size() != 7 || code[1] != '-' || code[3] != '-' || code[5] != '-')
        return std::nullopt;
    if (code[0] < '0' || code[0] > '9' || code[2] < '0' || code[2] > '9')
        return std::nullopt;
    if ((code[4] != 'z' && code[4] != 'v') || (code[6] != 'd' && code[6] != 'n'))
        return std::nullopt;
    const TaskKind kind{code[0] - '0', code[2] - '0', code[4] == 'z', code[6] == 'd'};
    if (!IsValidKind(kind))
        return std::nullopt;
    return kind;
}

Exercise MakeExerciseOfKind(GameState& game, Random& random, TaskKind kind) {
    // Set first because KindOf reads CurrentFamily when the drawn exercise is checked below.
    game.CurrentFamily = kind.Family;
    if (game.Limits)
        if (const std::optional<UnitPair> pair = LimitedPair(game, kind))
            return MakePairExercise(game, random, *game.Limits, *pair);
    UnitGiven given(random, kind.Unit);
    Exercise exercise = MakeExercise(game, given);
    // Redraws use the plain random, so the wanted unit comes back only by chance; after
    // RedrawLimit tries the last exercise is returned whatever its kind.
    for (int i = 0; i < RedrawLimit && KindOf(game, exercise) != kind; ++i)
        exercise = MakeExercise(game, random);
    return exercise;
}

} // namespace engine
