// Random keyboard sessions for the whole program, with a model of where each key leads.
// A session is a key script (the text turnwise-replay takes) and the screen the program must be on
// after each of its keys. Keys lean towards what people press: digits and points in runs, whole
// values of ten digits, Enter, the cursor keys, Esc, Alt, Backspace and the menu letters, with a
// few of everything else. Sessions come from a seeded generator of our own, the same on every machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The screen that waits for the next key.
enum Screen : std::uint8_t {
  ScreenMainMenu, ScreenQuitConfirm, ScreenInfoMenu, ScreenInfoPage,
  ScreenFormRow,   // a row of form A or B (see SessionState::row)
  ScreenResult,    // the result prompt of form A or B
  ScreenEnded,     // quit confirmed: the program has returned
};

struct SessionState {
  Screen screen = ScreenMainMenu;
  char form = 0;  // 'A' or 'B' on a form row or its result
  int row = 0;    // 1 to 5 on a form row
};

// One key of a script: its script text and what the program receives.
struct ScriptKey {
  enum Kind : std::uint8_t { Char, Enter, Esc, Backspace, Up, Down, OtherExtended, AltAlone, AltLetter } kind;
  char c = 0;  // the character of Char
};

struct Session {
  std::string script;                // key script text
  std::vector<SessionState> states;  // states[k]: after the first k key events (states[0] the main menu)
  int results = 0;                   // result prompts reached
};

struct SessionRandom {
  std::uint64_t state;
};
std::uint64_t NextRandom(SessionRandom& random);         // splitmix64
int RandomBelow(SessionRandom& random, int n);           // 0 .. n-1

SessionState Step(const SessionState& state, const ScriptKey& key);  // where one key leads
int EventCount(const ScriptKey& key);                    // key events the script parser makes of it
std::string ScriptText(const ScriptKey& key);            // the key in script syntax
Session RandomSession(SessionRandom& random, int keys);  // about `keys` keys; stops at a confirmed quit
std::string ExpectedPrompt(const SessionState& state);   // prompt bar text of the state, code page 437
