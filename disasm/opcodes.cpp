#include "opcodes.h"
