// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Points for a verdict: the score moves, the feedback is chosen, and the
// window then counts the display from OldScore to Score.

#include <cstdint>
#include <string>

#include "engine/game_state.h"
#include "engine/random.h"
#include "model/colour.h"

namespace engine {

using model::Rgb;

inline constexpr std::int32_t VictoryScore = 1000; // more than this wins

struct ScoreOutcome {
    bool Verdict = false;
    std::int32_t From = 0; // OldScore
    std::int32_t To = 0;   // Score
    Rgb PanelColour;       // PunkteP
    Rgb InputColour;       // EingabeE background
    Rgb SuccessFontColour; // ErfolgsL
    std::string Comment;   // "r i c h t i g !" / "f a l s c h !"
    bool Victory = false;
    std::string VictoryText; // "Du hast 1005 Punkte." when Victory
    std::string Tally;       // "[ 2 r.; 1 f.]" unless Victory
};

// Applies a verdict: one draw for a right answer.
ScoreOutcome ApplyVerdict(GameState& game, Random& random, bool verdict);

} // namespace engine
