// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The kind of a task: family, pair of neighbouring units, game type and
// number kind. The pair of a task is the unit the generator drew its amount
// in and the next larger unit: "79218 cm = " belongs to "cm und dm" in every
// game type. For times with decimal numbers the generator lowers the unit
// to "h", so "d und w" has no decimal kinds.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/generator.h"
#include "engine/random.h"

namespace engine {

struct TaskKind {
    QuantityFamily Family = 0;
    int Unit = 0; // the smaller unit of the pair
    bool Split = false;
    bool Decimal = false;
    auto operator<=>(const TaskKind&) const = default;
};

// Every kind has an index below KindSlots; not every index is a kind.
inline constexpr int KindSlots = model::FamilyCount * (model::UnitSlots - 1) * 4;
int KindIndex(TaskKind kind);
TaskKind KindAtIndex(int index);

// A kind the generator can pose.
bool IsValidKind(TaskKind kind);

// The kind of the exercise just made from the game's settings.
TaskKind KindOf(const GameState& game, const Exercise& exercise);

// Whether the game's family selection and settings allow the kind.
bool KindFits(const GameState& game, TaskKind kind);
// Every kind the game's settings allow, in index order.
std::vector<TaskKind> FittingKinds(const GameState& game);

// "m² und a" (Windows-1252)
std::string PairText(TaskKind kind);
// "m² und a, zerlegen, natürliche Zahlen" (Windows-1252)
std::string KindName(TaskKind kind);
// "4-3-z-n": ASCII, for files; ParseKindCode gives nothing for anything
// that is not a valid kind written so.
std::string KindCode(TaskKind kind);
std::optional<TaskKind> ParseKindCode(std::string_view code);

// Poses an exercise of a fitting kind through the generator: sets
// CurrentFamily and gives the generator's unit draw. Should the generator
// ever draw otherwise, it draws again, a bounded number of times, and the
// last exercise stands. Does not count the task.
Exercise MakeExerciseOfKind(GameState& game, Random& random, TaskKind kind);

} // namespace engine
