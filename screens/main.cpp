#include "program.h"

int main() { return TurnwiseMain(); }
