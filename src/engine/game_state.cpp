#include "engine/game_state.h"

namespace engine {

using namespace model;

FamilySelection DefaultSelection() {
    FamilySelection selection;
    selection.Positions = {'+', '+', '+', '+', '-', '-', '-'};
    selection.Length = FamilyCount;
    return selection;
}

} // namespace engine
