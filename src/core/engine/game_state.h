// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one record of the running game. The window owns the single instance;
// the engine routines take it by reference so tests can build their own.

#include <array>
#include <cstdint>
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

struct GameState {
    // settings
    bool SplitMode = false;
    bool DecimalMode = false;
    FamilySelection Selection;
    std::uint16_t Breadth = 0;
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
