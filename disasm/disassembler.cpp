#include "disassembler.h"
