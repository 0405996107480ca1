// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/game_state.h"

namespace engine {

using namespace model;

// Four '+' positions, then three '-', with Length covering all FamilyCount families.
FamilySelection DefaultSelection() {
    FamilySelection selection;
    selection.Positions = {'+', '+', '+', '+', '-', '-', '-'};
    selection.Length = FamilyCount;
    return selection;
}

} // namespace engine
