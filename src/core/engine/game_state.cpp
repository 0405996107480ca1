// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/game_state.h"

namespace engine {

using namespace model;

// Only the first four families are selected, with Length 7, which gives "++++---".
FamilySelection DefaultSelection() {
    return SelectionOf({true, true, true, true, false, false, false});
}

FamilySelection SelectionOf(const std::array<bool, FamilyCount>& chosen) {
    FamilySelection selection;
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        selection.Positions[f] = chosen[f] ? '+' : '-';
    // A Length of FamilyCount makes all seven positions part of the saved text and of the search
    // for a remaining "+".
    selection.Length = FamilyCount;
    return selection;
}

} // namespace engine
