// The PC keyboard made from a browser's key events (KeyboardEvent.key and .code): what each event
// brings the program (KeyInput, host.h), the bytes from key_bytes.h as on the other hosts. Plain
// C++, no browser: the browser host feeds it and the tests drive it directly.
#pragma once
#include <cstdint>
#include <string>

#include "host.h"
#include "lone_alt.h"

// One keyboard event as a browser reports it.
struct WebKeyEvent {
  enum Kind : std::uint8_t { Down, Up, FocusLost } kind = Down;  // FocusLost: the page lost the keyboard
  std::string key;   // what the key types or its name: "a", "µ", "Enter", "ArrowUp", "Alt", "AltGraph"
  std::string code;  // the physical key: "KeyA", "AltLeft", "Numpad8"
  bool shift = false, ctrl = false, alt = false, meta = false;  // the event's own modifier state
};

// The keys held down, as the events told them, and the lone-Alt rule's state.
struct WebHeldKeys {
  bool leftShift = false, rightShift = false, leftCtrl = false, rightCtrl = false;
  bool alt = false;        // either Alt key; AltGr (key "AltGraph") is not Alt
  AltTracker altPress;     // the lone-Alt rule: Alt reaches the flag byte only as the program's own key
  bool altGraph = false;   // AltGr, which some systems report together with Ctrl
  bool scrollLock = false, numLock = false, capsLock = false, insert = false;
};

// Where the page stands: whether a key's own action in the browser is allowed to happen.
struct WebPage {
  bool fullScreenAllowed = true;  // false inside a frame that may not go full screen: F11 stays the browser's
};

// What the event gives the program (no bytes for a key the browser keeps); updates held.
KeyInput TranslateWebKey(WebHeldKeys& held, const WebKeyEvent& event, const WebPage& page = {});
bool IsFullScreenToggle(const WebKeyEvent& event);   // F11 or Alt+Enter going down: the page's, never the program's
// True when the browser keeps its own action for the key: everything but the program's keys
// (typed characters, Enter, Esc, Backspace, the cursor and editing keys, Alt alone) and the
// page's full-screen toggle. Tab leaves the picture, F5 reloads, Ctrl+L and Alt+D reach the address bar.
bool WebKeyLeftToBrowser(const WebKeyEvent& event, const WebPage& page = {});
