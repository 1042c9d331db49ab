// The program run: opens graphics, runs the main loop until a confirmed quit, closes graphics.
#pragma once

int TurnwiseMain();  // the program's entry; returns the exit code (0 after a confirmed quit)
