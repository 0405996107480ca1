// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/cycle.h"

#include <algorithm>

#include "engine/levels.h"

namespace engine {

using namespace model;

void CountExercise(GameState& game) {
    game.TaskCount = static_cast<std::int32_t>(static_cast<std::int64_t>(game.TaskCount) + 1);
}

void BeginExercise(GameState& game, Random& random) {
    CountExercise(game);
    // All seven positions count here, whatever the selection's length.
    // A class level leaves out the families it has no task for; when the
    // pupil selected none of its families, any of them is drawn.
    bool bySelection = true;
    const auto drawable = [&game, &bySelection](QuantityFamily f) {
        return (!bySelection || game.Selection.IsSelected(f)) &&
               (!game.Limits ||
                !AllowedPairs(*game.Limits, f, game.SplitMode, game.DecimalMode).empty());
    };
    const auto anyDrawable = [&drawable] {
        for (QuantityFamily f = 0; f < FamilyCount; ++f)
            if (drawable(f))
                return true;
        return false;
    };
    bool any = anyDrawable();
    if (!any && game.Limits) {
        bySelection = false;
        any = anyDrawable();
    }
    std::int32_t f = random.Draw(FamilyCount);
    // The window never lets the last family go; should nothing be selected
    // all the same, the first draw stands rather than looping for ever.
    while (any && !drawable(f))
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
