#include "engine/scoring.h"
