#include "key_sessions.h"

#include <iterator>

namespace {

// A few extended keys the program ignores everywhere, and letters struck with Alt.
const char* const OtherExtendedKeys[] = {"{Left}", "{Right}", "{Home}", "{End}", "{PgUp}", "{PgDn}",
                                         "{Ins}",  "{Del}",   "{F1}",   "{F5}",  "{F10}",  "{F12}"};
const char AltLetters[] = "abcqxz";
const char OtherChars[] = "defxyz+-*/,;:!ABCEKMQabcmnu ";
// Values people type into the rows: wires, diameters, lengths, inductances.
const char* const TypicalValues[] = {"20", "10", "0.5", "1", "5", "100", "0.1", "30", "0.8", "25",
                                     "3", "50", "2", "12.5", ".5", "5.", "0", "007", "1000", "0.05"};

const char* const FormRowPrompts[2][5] = {
    {"Enter the total coil length (L) in mm", "Enter the inner coil diameter (D) in mm",
     "Enter the wire diameter (d) in mm", "Enter the number of windings", "Press <Enter> to calculate the inductance"},
    {"Enter the total coil length (L) in mm", "Enter the inner coil diameter (D) in mm",
     "Enter the wire diameter (d) in mm", "Enter the inductance in \xE6H",
     "Press <Enter> to calculate the number of windings"}};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

SessionState OnForm(char form, int row) { return {ScreenFormRow, form, row}; }

// A form row after Enter, Up or Down: Enter and Down go on, Up goes back, both wrap.
SessionState FormMove(const SessionState& s, ScriptKey::Kind kind) {
  const int row = kind == ScriptKey::Up ? (s.row == 1 ? 5 : s.row - 1) : (s.row == 5 ? 1 : s.row + 1);
  return OnForm(s.form, row);
}

// Appends one key to the session and follows it in the model.
void Press(Session& session, SessionState& state, const ScriptKey& key) {
  session.script += ScriptText(key);
  const SessionState next = Step(state, key);
  // Each key event is typed at its own wait; the screen changes with the key's last event.
  for (int k = 1; k < EventCount(key); ++k) session.states.push_back(state);
  session.states.push_back(next);
  if (next.screen == ScreenResult && state.screen != ScreenResult) ++session.results;
  state = next;
}

ScriptKey Char(char c) { return {ScriptKey::Char, c}; }
ScriptKey Key(ScriptKey::Kind kind) { return {kind, 0}; }

// A run of typing into a value row: a typical value, ten digits, or digits and points at random.
void TypeValue(Session& session, SessionState& state, SessionRandom& random) {
  const int choice = RandomBelow(random, 10);
  if (choice < 5) {
    for (const char* c = TypicalValues[RandomBelow(random, std::size(TypicalValues))]; *c; ++c) Press(session, state, Char(*c));
  } else if (choice < 7) {
    for (int i = 0; i < 10; ++i) Press(session, state, Char(char('0' + RandomBelow(random, 10))));
  } else {
    const int length = 1 + RandomBelow(random, 14);  // past the field's ten characters at times
    for (int i = 0; i < length; ++i) Press(session, state, Char(RandomBelow(random, 8) ? char('0' + RandomBelow(random, 10)) : '.'));
  }
}

// One key or run of keys, chosen by what the screen invites.
void PressSomething(Session& session, SessionState& state, SessionRandom& random) {
  const int roll = RandomBelow(random, 100);
  if (roll < 4) return Press(session, state, Key(ScriptKey::AltAlone));
  if (roll < 6) return Press(session, state, {ScriptKey::AltLetter, AltLetters[RandomBelow(random, 6)]});
  if (roll < 9) return Press(session, state, {ScriptKey::OtherExtended, char(RandomBelow(random, std::size(OtherExtendedKeys)))});
  if (roll < 12) return Press(session, state, Char(OtherChars[RandomBelow(random, sizeof OtherChars - 1)]));
  if (roll < 15) return Press(session, state, Key(ScriptKey::Backspace));
  if (roll < 19) return Press(session, state, Key(ScriptKey::Esc));
  switch (state.screen) {
    case ScreenMainMenu:
      if (roll < 90) return Press(session, state, Char("aAbBbbc"[RandomBelow(random, 7)]));
      return Press(session, state, Key(RandomBelow(random, 2) ? ScriptKey::Esc : ScriptKey::Enter));
    case ScreenQuitConfirm:
      if (roll < 50) return Press(session, state, Key(ScriptKey::Enter));
      return Press(session, state, Char("ab1"[RandomBelow(random, 3)]));
    case ScreenInfoMenu:
      if (roll < 75) return Press(session, state, Char("aAbBcC"[RandomBelow(random, 6)]));
      return Press(session, state, Key(ScriptKey::Esc));
    case ScreenInfoPage:
      return Press(session, state, roll < 70 ? Key(ScriptKey::Enter) : Char("ab "[RandomBelow(random, 3)]));
    case ScreenFormRow:
      if (state.row < 5 && roll < 55) {
        if (RandomBelow(random, 3) == 0) Press(session, state, Key(ScriptKey::Esc));  // clear the field first
        TypeValue(session, state, random);
        return Press(session, state, Key(RandomBelow(random, 6) ? ScriptKey::Enter : ScriptKey::Down));
      }
      if (roll < 85) return Press(session, state, Key(ScriptKey::Enter));
      if (roll < 90) return Press(session, state, Char('.'));
      return Press(session, state, Key(RandomBelow(random, 2) ? ScriptKey::Up : ScriptKey::Down));
    case ScreenResult:
      if (roll < 70) return Press(session, state, Key(ScriptKey::Enter));
      if (roll < 85) return Press(session, state, Key(ScriptKey::Esc));
      return Press(session, state, Char(char('0' + RandomBelow(random, 10))));
    case ScreenEnded:
      return;
  }
}

}  // namespace

std::uint64_t NextRandom(SessionRandom& random) {
  std::uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int RandomBelow(SessionRandom& random, int n) { return static_cast<int>(NextRandom(random) % std::uint64_t(n)); }

SessionState Step(const SessionState& s, const ScriptKey& key) {
  const bool isByte = key.kind != ScriptKey::AltAlone;  // every other key puts bytes into the buffer
  const char c = key.kind == ScriptKey::Char ? Upper(key.c) : 0;
  switch (s.screen) {
    case ScreenMainMenu:
      if (c == 'A' || c == 'B') return OnForm(c, 1);
      if (c == 'C') return {ScreenInfoMenu};
      if (key.kind == ScriptKey::Esc) return {ScreenQuitConfirm};
      return s;
    case ScreenQuitConfirm:
      if (key.kind == ScriptKey::Enter) return {ScreenEnded};
      return isByte ? SessionState{ScreenMainMenu} : s;
    case ScreenInfoMenu:
      if (c == 'A' || c == 'B' || c == 'C') return {ScreenInfoPage};
      if (key.kind == ScriptKey::Esc) return {ScreenMainMenu};
      return s;
    case ScreenInfoPage:
      return isByte ? SessionState{ScreenInfoMenu} : s;
    case ScreenFormRow:
      if (key.kind == ScriptKey::Up || key.kind == ScriptKey::Down) return FormMove(s, key.kind);
      if (key.kind == ScriptKey::Enter) return s.row == 5 ? SessionState{ScreenResult, s.form, 0} : FormMove(s, key.kind);
      return s;
    case ScreenResult:
      if (key.kind == ScriptKey::Enter) return OnForm(s.form, 1);
      if (key.kind == ScriptKey::Esc) return {ScreenMainMenu};
      return s;
    case ScreenEnded:
      return s;
  }
  return s;
}

int EventCount(const ScriptKey& key) {
  if (key.kind == ScriptKey::AltAlone) return 2;   // Alt down, Alt up
  if (key.kind == ScriptKey::AltLetter) return 3;  // Alt down, the letter's extended key, Alt up
  return 1;
}

std::string ScriptText(const ScriptKey& key) {
  switch (key.kind) {
    case ScriptKey::Char: return key.c == '{' ? "{{" : key.c == '}' ? "}}" : std::string(1, key.c);
    case ScriptKey::Enter: return "{Enter}";
    case ScriptKey::Esc: return "{Esc}";
    case ScriptKey::Backspace: return "{Backspace}";
    case ScriptKey::Up: return "{Up}";
    case ScriptKey::Down: return "{Down}";
    case ScriptKey::OtherExtended: return OtherExtendedKeys[static_cast<unsigned char>(key.c) % std::size(OtherExtendedKeys)];
    case ScriptKey::AltAlone: return "{Alt}";
    case ScriptKey::AltLetter: return std::string("{Alt+") + key.c + "}";
  }
  return "";
}

Session RandomSession(SessionRandom& random, int keys) {
  Session session;
  SessionState state;
  session.states.push_back(state);
  while (static_cast<int>(session.states.size()) <= keys && state.screen != ScreenEnded)
    PressSomething(session, state, random);
  return session;
}

std::string ExpectedPrompt(const SessionState& state) {
  switch (state.screen) {
    case ScreenMainMenu: return "Select with <A> - <B> - <C> or press <Esc> to exit program";
    case ScreenQuitConfirm: return "Quit Program, confirm with <Enter> or press any other key to continue";
    case ScreenInfoMenu: return "Select with <A> - <B> or press <Esc> to return to previous menue";
    case ScreenInfoPage: return "Press any key to continue";
    case ScreenFormRow: return FormRowPrompts[state.form == 'B'][state.row - 1];
    case ScreenResult: return "Press <Enter> for next calculation or <Esc> to return to previous menue";
    case ScreenEnded: return "";
  }
  return "";
}
