// The headless host of tests and tools: no window, a scripted keyboard, the console kept in memory.
//
//   Implements                                       Does not implement
//   - a screen of any size, or none (no display)     - full screen, scaling: nothing is shown
//   - the last picture handed over with its text,    - the host's own key translation: the script
//     kept to read                                     gives PC bytes and flag changes directly
//   - key bytes and Alt down/up from a key script
//   - a close from outside ({Close} in the script)   - a lost display
//   - the console as lines; HostExit as SessionEnd
#include <algorithm>
#include <deque>

#include "graph_state.h"
#include "headless.h"
#include "host.h"
#include "keyboard.h"

namespace {

struct HeadlessSession {
  HeadlessSetup setup;
  std::deque<KeyEvent> script;
  std::function<void()> onWait;
  std::vector<std::string> console;  // the last entry is still open when lineOpen
  bool lineOpen = false;
  int waits = 0;
  int presents = 0;
  std::vector<std::uint8_t> shown;  // the last picture handed over, row after row
  int shownWidth = 0, shownHeight = 0;
  std::vector<TextRun> shownText;
  Showing showing = ShowingNothing;
  bool altHeld = false;  // the script holds Alt down
  ShownCalculation calculation;     // the last one a form told of
};

HeadlessSession& Session() {
  static HeadlessSession session;
  return session;
}

// Types one event; true when it closes the program from outside. The script shows Alt itself.
bool Type(const KeyEvent& event) {
  HeadlessSession& session = Session();
  KeyInput input;
  switch (event.kind) {
    case KeyEvent::Bytes: input.bytes = event.bytes; break;
    case KeyEvent::AltDown: session.altHeld = true; break;
    case KeyEvent::AltUp: session.altHeld = false; break;
    case KeyEvent::Close: return true;
  }
  input.flags = session.altHeld ? FlagAlt : 0;
  KeyboardTake(input);
  return false;
}

}  // namespace

void HeadlessStart(const HeadlessSetup& setup, const std::vector<KeyEvent>& script) {
  Session() = HeadlessSession{};
  Session().setup = setup;
  Session().script.assign(script.begin(), script.end());
  ResetGraphState();
  KeyboardReset();
}

void HeadlessTypeAhead(const std::vector<std::uint8_t>& bytes) {
  KeyInput input;
  input.flags = Session().altHeld ? FlagAlt : 0;
  input.bytes = bytes;
  KeyboardTake(input);
}

void HeadlessOnWait(std::function<void()> hook) { Session().onWait = std::move(hook); }

const std::vector<std::string>& HeadlessConsoleLines() { return Session().console; }

std::size_t HeadlessEventsLeft() { return Session().script.size(); }

int HeadlessWaits() { return Session().waits; }

int HeadlessPresents() { return Session().presents; }

ShownCalculation HeadlessCalculation() { return Session().calculation; }

Surface HeadlessShown() {
  HeadlessSession& session = Session();
  if (session.shown.empty()) return {};
  return {session.shown.data(), session.shownWidth, session.shownHeight, session.shownWidth};
}

void HostStartProcess() {}

const std::vector<TextRun>& HeadlessShownText() { return Session().shownText; }

Showing HeadlessShowing() { return Session().showing; }

DisplayOpen HostOpenDisplay() {
  if (!Session().setup.display) return {DisplayNotFound};
  return {DisplayOk, Session().setup.width, Session().setup.height};
}

void HostCloseDisplay() {}

void HostPresent(const ScreenPicture& shown) {
  HeadlessSession& session = Session();
  const PictureImage& picture = shown.image;
  ++session.presents;
  session.shown.resize(std::size_t(picture.width) * std::size_t(picture.height));
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(picture.pixels + std::size_t(y) * std::size_t(picture.stride), picture.width,
                session.shown.begin() + std::ptrdiff_t(y) * picture.width);
  session.shownWidth = picture.width;
  session.shownHeight = picture.height;
  session.shownText.assign(shown.runs.begin(), shown.runs.end());
  session.showing = shown.showing;
}

HostInput HostWaitInput() {
  HeadlessSession& session = Session();
  ++session.waits;
  if (session.onWait) session.onWait();
  if (session.script.empty()) throw SessionEnd{false, 0};
  bool quit = false;
  do {
    quit = Type(session.script.front()) || quit;
    session.script.pop_front();
  } while (!session.script.empty() && session.script.front().sameWait);
  return quit ? InputQuit : InputKeys;
}

HostInput HostPumpInput() { return InputNone; }

void HostShowCalculation(const ShownCalculation& shown) { Session().calculation = shown; }

void HostConsoleWrite(const std::string& text) {
  HeadlessSession& session = Session();
  for (char c : text) {
    if (!session.lineOpen) {
      session.console.emplace_back();
      session.lineOpen = true;
    }
    if (c == '\n')
      session.lineOpen = false;
    else
      session.console.back() += c;
  }
}

void HostConsoleClear() {
  Session().console.clear();
  Session().lineOpen = false;
}

void HostExit(int exitCode) {
  // Graphics stay as the program left them, so a test can see whether it closed them.
  throw SessionEnd{true, exitCode};
}
