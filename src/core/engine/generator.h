// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Posing an exercise: the family's recipe draws an amount, the expected
// answer goes into the game state, and everything the window shows is
// computed before anything is shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/random.h"

namespace engine {

// Lines of the hint memo; they view texts with static storage.
using HintLines = std::vector<std::string_view>;

struct Exercise {
    std::string Title;           // "* Längenmaße *"
    HintLines Hints;             // the lines of the hint memo
    std::string TaskLine;        // '79218 cm = '
    bool TaskLooksWrong = false; // the window then shows "beknackte Eingabe"
    int DrawnUnit = 0;           // the unit the amount was drawn in
};

// Draws and poses one exercise of CurrentFamily, which BeginExercise drew.
// Writes ExpectedText, AnswerUnit and ExpectedAmount.
Exercise MakeExercise(GameState& game, Random& random);

// Zeros random inner digits of a positive amount: one draw per inner digit.
void ThinOutDigits(std::int32_t& amount, Random& random);

// Cuts a time amount down to a multiple of 189 s, 63 min, 21 h or 7 d.
void SnapTimeToUnit(int unit, std::int32_t& amount);

// The lines of the hint memo for a hint number (100, 110, ... 160).
HintLines HintLinesFor(const GameState& game, std::int32_t hintNumber);

// The lines of the hint memo that hold for every family of the game's mode:
// how to write the answer, and that case counts. No spacers.
HintLines InstructionLines(const GameState& game);

} // namespace engine
