// Scripted sessions for the screen tests: run the program entry, or one screen operation, on the
// headless host with a key script, and read back what the screen shows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "screen_text.h"

struct SessionResult {
  SessionEnd end;                     // exited with a code, or still waiting when the script ran out
  std::vector<TextRun> text;    // runs of text on the final screen, colours 0 and 1 left out
};

// Runs body with the script typed at its waits; body's return value counts as the exit code.
// typeAhead is in the key buffer before body starts.
SessionResult RunSession(const std::string& script, const std::function<int()>& body,
                         const HeadlessSetup& setup = {}, const std::string& typeAhead = "");
SessionResult RunProgram(const std::string& script, const HeadlessSetup& setup = {});  // TurnwiseMain
int OpenScreen();  // OpenGraphicsScreen for a session body; returns 0

// Row y as one line: the runs' characters on their common grid of 8-pixel cells (size 1),
// from the leftmost glyph on, blanks between; "" when nothing is drawn there.
std::string RowText(const SessionResult& result, int y);
// The same grid with one letter per cell for the colour: 'y' yellow, 'g' light green, 'r' light red,
// '?' another colour, '.' a blank.
std::string RowColours(const SessionResult& result, int y);
bool ShowsAt(const SessionResult& result, int y, const std::string& text, int colour);  // a run of row y holds text
