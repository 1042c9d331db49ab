// The headless host: a screen in memory, a key script typed as a person would, a console kept as lines.
// Keys of the script are typed one event at a time when the program waits for input (WaitForInput,
// ReadKey with an empty buffer, WaitKey), so FlushKeys discards only what was really typed ahead.
// A wait with no script left ends the session at once by throwing SessionEnd{false, 0}.
// The host keeps the last picture it was handed with its text, so tests see what a window would show
// and what a page would offer to read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host.h"
#include "key_script.h"
#include "screen_picture.h"
#include "surface.h"

struct HeadlessSetup {
  int width = 640;       // screen size InitGraph finds
  int height = 480;
  bool display = true;   // false: InitGraph fails as with no display
};

// Thrown by Halt (exited, with its code) or by a wait with no script left (not exited, code 0).
struct SessionEnd {
  bool exited;
  int exitCode;
};

void HeadlessStart(const HeadlessSetup& setup, const std::vector<KeyEvent>& script);  // fresh state
void HeadlessTypeAhead(const std::vector<std::uint8_t>& bytes);  // bytes typed now, before any wait
void HeadlessOnWait(std::function<void()> hook);   // called at every wait, before the next key is typed
const std::vector<std::string>& HeadlessConsoleLines();  // console output, one entry per line
std::size_t HeadlessEventsLeft();                  // script events not yet typed
int HeadlessWaits();                               // waits made since HeadlessStart
int HeadlessPresents();                            // pictures handed to the host since HeadlessStart
Surface HeadlessShown();                           // the last picture handed to the host (empty if none yet)
const std::vector<TextRun>& HeadlessShownText();   // its text, as handed over
Showing HeadlessShowing();                         // the screen it shows, as handed over
ShownCalculation HeadlessCalculation();            // the calculation a form last told of (FormNone if none)
