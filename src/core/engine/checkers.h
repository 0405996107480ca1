// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Judging a typed answer in the three modes. A checker only reads the game
// state; ApplyVerdict then applies the verdict.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_state.h"

namespace engine {

// The message shown in the input line for an answer that cannot be read.
std::string_view BadInputText();

struct Judgement {
    bool Verdict = false;
    // What the input line shows once judged: the answer unchanged, its normal
    // form, or "beknackte Eingabe".
    std::string InputText;
    std::string ControlText;           // the right answer for the control line
    bool ControlBeforeScoring = false; // split mode shows it before the points count
};

// Split mode: compares normal forms. `family` is CurrentFamily.
Judgement CheckSplitAnswer(std::string_view answer, const std::string& expectedText,
                           QuantityFamily family);

// Combine mode with decimal numbers: one decimal number in the largest unit.
Judgement CheckDecimalAnswer(std::string_view answer, QuantityFamily family, std::int32_t amount,
                             int unit);

// Combine mode with natural numbers: one whole number in the smallest unit.
Judgement CheckWholeAnswer(std::string_view answer, QuantityFamily family, std::int32_t amount,
                           int unit);

// Picks the checker for the game's mode.
Judgement CheckAnswer(const GameState& game, std::string_view answer);

// The right answer to the posed exercise, as the control line shows it: the
// ControlText of every judgement of it.
std::string RightAnswerText(const GameState& game);

} // namespace engine
