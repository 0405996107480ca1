#include "engine/cycle.h"
