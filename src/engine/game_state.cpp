#include "engine/game_state.h"

FamilySelection DefaultSelection() {
    FamilySelection selection;
    selection.positions = {'+', '+', '+', '+', '-', '-', '-'};
    selection.length = FamilyCount;
    return selection;
}
