// The program's main screen drawn through the graphics operations, as a realistic test picture:
// the frame, the title line, the coil diagram, the main menu and its key hint.
#pragma once
#include <string>

void DrawFrame(int centerX);                                   // panel, border, rules, title
void DrawCoilPicture(int centerX);                             // the coil diagram with its labels
void DrawKeyHint(int centerX, const std::string& text);        // yellow, key names green
void DrawMainScreen(int centerX);                              // all of it plus the main menu
