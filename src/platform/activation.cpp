#include "platform/activation.h"
