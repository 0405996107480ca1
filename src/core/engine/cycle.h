// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game rules of the exercise cycle and of the family selection that the
// window runs through.

#include "engine/game_state.h"
#include "engine/random.h"

namespace engine {

// Counts the exercise in TaskCount.
void CountExercise(GameState& game);

// Counts the exercise and draws a selected family into CurrentFamily
// (uniform draws of 0..6 until one is selected).
void BeginExercise(GameState& game, Random& random);

// Ticking or unticking family f. Returns true when no family is left within
// the selection's length: then every family has been selected and the
// window ticks all seven boxes.
bool ApplyFamilyTick(FamilySelection& selection, QuantityFamily f, bool ticked);

} // namespace engine
