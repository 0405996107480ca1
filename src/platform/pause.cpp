#include "platform/pause.h"
