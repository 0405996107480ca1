#include "engine/checkers.h"
