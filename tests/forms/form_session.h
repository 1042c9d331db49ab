// Scripted sessions for the form tests: type a key script into the program (or into one screen
// operation) on the headless host, then read the lines the screen shows, with their colours.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "screen_text.h"

struct ShownLine {
  std::string text;  // runs of the row from x on, gaps filled with blanks; empty when nothing is drawn
  int colour = -1;   // colour of all its glyphs; -1 when none or mixed
};

struct FormSession {
  SessionEnd end{false, -1};         // how the session stopped: exited, or waiting when the script ran out
  std::vector<TextRun> runs;  // the text on the screen at that moment
};

// Runs body (default: the whole program) with the script typed at its waits.
FormSession RunFormSession(const std::string& script, const std::function<void()>& body = {});
void OpenFormScreen();                       // opens the graphics screen for a session body
// What the screen shows on row y from CenterX + fromOffset up to CenterX + toOffset (excluded).
ShownLine LineAt(const FormSession& s, int y, int fromOffset, int toOffset);
ShownLine ResultAt(const FormSession& s, int y);   // from CenterX + 35 to the border: a field or result
ShownLine CaptionAt(const FormSession& s, int y);  // from CenterX - 220 up to the field: label or caption
ShownLine PromptBar(const FormSession& s);         // the prompt bar at y 448
bool DrawnBeyond(const FormSession& s, int offset);  // some text reaches past CenterX + offset
std::string Cp437(const std::string& utf8);  // a UTF-8 text as the screen's code page 437 bytes
// "a" or "b", then the values typed into rows 1 to 4 with Enter, then Enter on the calculate row.
std::string CalculationScript(char choice, const std::string& L, const std::string& D, const std::string& d,
                              const std::string& fourth);
