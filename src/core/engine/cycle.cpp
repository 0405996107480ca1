// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/cycle.h"

#include <algorithm>

namespace engine {

using namespace model;

void CountExercise(GameState& game) {
    game.TaskCount = static_cast<std::int32_t>(static_cast<std::int64_t>(game.TaskCount) + 1);
}

void BeginExercise(GameState& game, Random& random) {
    CountExercise(game);
    // All seven positions count here, whatever the selection's length.
    const auto& positions = game.Selection.Positions;
    bool any = std::find(positions.begin(), positions.end(), '+') != positions.end();
    std::int32_t f = random.Draw(FamilyCount);
    // The window never lets the last family go; should nothing be selected
    // all the same, the first draw stands rather than looping for ever.
    while (any && !game.Selection.IsSelected(f))
        f = random.Draw(FamilyCount);
    game.CurrentFamily = f;
}

bool ApplyFamilyTick(FamilySelection& selection, QuantityFamily f, bool ticked) {
    if (f < 0 || f >= FamilyCount)
        return false;
    selection.Positions[f] = ticked ? '+' : '-';
    // Only the selection's own text is searched: a short selection loaded
    // from the settings file can have "+" beyond its length that do not count.
    int length = std::clamp(selection.Length, 0, FamilyCount);
    for (int i = 0; i < length; ++i)
        if (selection.Positions[i] == '+')
            return false;
    selection.Positions.fill('+');
    return true;
}

} // namespace engine
