#include "platform/default_buttons.h"
