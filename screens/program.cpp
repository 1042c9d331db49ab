#include "program.h"

int TurnwiseMain() { return 0; }
