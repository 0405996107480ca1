#include "model/quantity_text.h"
