// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Tasks made for a class: the units it has learnt, the longest numbers and
// the decimal places it can read. Each task converts between two neighbouring
// allowed units, in the game type's task-line form, and leaves the game state
// as MakeExercise does, so the game's judge reads it unchanged.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/generator.h"
#include "engine/random.h"

namespace engine {

// 0 is the designed game ("wie im Spiel"); 1..4 the presets.
using Level = int;
inline constexpr Level GameLevel = 0;
inline constexpr Level LevelCount = 5;

// "wie im Spiel", "Klasse 3/4", "Klasse 5", "Klasse 6", "Klasse 7+".
std::string_view LevelName(Level level);
// What --stufe and stufe= take: "3/4", "5", "6", "7" ("3", "4", "7+" too).
std::optional<Level> LevelByKey(std::string_view key);
// The short key of a level ("3/4"); empty for the game.
std::string_view LevelKey(Level level);

// The preset's limits; for GameLevel every unit with the comma anywhere.
TaskLimits LevelLimits(Level level);

// Two neighbouring allowed units of one family, Large above Small.
struct UnitPair {
    model::QuantityFamily Family = 0;
    int Large = 1;
    int Small = 0;
    bool operator==(const UnitPair&) const = default;
};

// Every pair of neighbouring allowed units of family f that gives at least
// one task of the game type within the limits.
std::vector<UnitPair> AllowedPairs(const TaskLimits& limits, model::QuantityFamily f,
                                   bool splitMode, bool decimalMode);

// The most digits the larger unit's number of a pair may have.
int MostLargeDigits(const TaskLimits& limits, UnitPair pair, bool decimalMode);

// Poses one task of the pair (CurrentFamily must be pair.Family): the larger
// unit's number has `largeDigits` digits (0: any). Writes ExpectedText,
// AnswerUnit and ExpectedAmount. The pair must be one of AllowedPairs.
Exercise MakePairExercise(GameState& game, Random& random, const TaskLimits& limits, UnitPair pair,
                          int largeDigits = 0);

// One of CurrentFamily's allowed pairs, drawn, and its task; nothing when the
// family has none. MakeExercise takes this path when the game has limits.
std::optional<Exercise> MakeLimitedExercise(GameState& game, Random& random,
                                            const TaskLimits& limits);

} // namespace engine
