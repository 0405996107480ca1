#include "engine/game_state.h"
