// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one record of the running game. The window owns the single instance;
// the engine routines take it by reference so tests can build their own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/families.h"

namespace engine {

// The engine speaks of families in the model's terms.
using model::QuantityFamily;

// The family selection: seven positions "+" or "-", one per family, plus a
// length of 0..7 that decides how much of it is written to the settings file
// and how far a search for a remaining "+" looks. All seven positions exist
// whatever the length.
struct FamilySelection {
    std::array<char, model::FamilyCount> Positions{}; // '\0' at program start: no "+"
    int Length = 0;

    bool IsSelected(QuantityFamily f) const { return Positions[f] == '+'; }
    // The first `Length` positions as text, as saved.
    std::string Text() const { return std::string(Positions.data(), Length); }
    bool operator==(const FamilySelection&) const = default;
};

// "++++---": lengths, masses, money and times.
FamilySelection DefaultSelection();
// The selection of the families chosen, all seven positions counting.
FamilySelection SelectionOf(const std::array<bool, model::FamilyCount>& chosen);
// Breadth counts one more than the selected families: 5 for the default.
inline constexpr std::uint16_t DefaultBreadth = 5;

// Numbers of nine digits still fit the judge's 32-bit amounts.
inline constexpr int MostLimitedDigits = 9;

// What a class can be asked (engine/levels.h makes the tasks).
struct TaskLimits {
    // Per family, one bit per unit index that may appear; 0: family left out.
    std::array<std::uint8_t, model::FamilyCount> Units{};
    // Units a decimal number may be written in: a pair takes the comma only
    // when both its units are here.
    std::array<std::uint8_t, model::FamilyCount> CommaUnits{};
    int MaxDigits = MostLimitedDigits; // in every number of task and answer
    int MaxDecimals = 3;
    bool operator==(const TaskLimits&) const = default;
};

struct GameState {
    // settings
    bool SplitMode = false;
    bool DecimalMode = false;
    FamilySelection Selection;
    std::uint16_t Breadth = 0;
    // A class level's limits; none: the designed recipes.
    std::optional<TaskLimits> Limits;
    // the exercise on screen
    QuantityFamily CurrentFamily = 0;
    std::int32_t ExpectedAmount = 0;
    std::uint8_t AnswerUnit = 0;
    std::string ExpectedText;
    // score
    std::int32_t Score = 0;
    std::int32_t OldScore = 0;
    std::int32_t TaskCount = 0;
    std::int32_t RightCount = 0;
};

} // namespace engine
