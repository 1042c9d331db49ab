#include "web_keys.h"

#include "codepage437.h"
#include "key_bytes.h"
#include "keyboard.h"

namespace {

constexpr char32_t FirstPrintable = 0x20;  // below it a key's text is a control character

// True when the key's text is exactly one printable character, not a key name.
bool TypesOneCharacter(const std::string& key) {
  std::size_t pos = 0;
  char32_t codePoint = 0;
  return !key.empty() && DecodeUtf8(key, pos, codePoint) && pos == key.size() && codePoint >= FirstPrintable;
}

// A key that only modifies others.
bool IsModifierKey(const std::string& key) {
  return key == "Shift" || key == "Control" || key == "Alt" || key == "AltGraph" || key == "Meta" || key == "OS";
}

// The keys the program takes besides typed characters.
bool IsProgramKeyName(const std::string& key) {
  static const char* const names[] = {"Enter", "Escape", "Backspace", "ArrowUp", "ArrowDown", "ArrowLeft",
                                      "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete"};
  for (const char* name : names)
    if (key == name) return true;
  return false;
}

// Applies the lone-Alt rule to an event: only a lone Alt shows, as a press and a release.
void ShowAlt(WebHeldKeys& held, AltSeen seen, bool& lone) {
  if (TrackAlt(held.altPress, seen)) lone = true;
}

// Alt as the program sees it after this event. A focus loss, a release the page never saw (the
// key went up elsewhere), Alt pressed elsewhere, another modifier and Alt combinations that are
// the browser's are no lone Alt of the program's.
void TrackAltOf(WebHeldKeys& held, const WebKeyEvent& e, const WebPage& page, bool& lone) {
  if (e.kind == WebKeyEvent::FocusLost) {
    ShowAlt(held, AltWindowUse, lone);
    ShowAlt(held, AltReleased, lone);
    return;
  }
  const bool isAlt = e.key == "Alt";
  if (!e.alt && !isAlt && held.altPress.held) {
    ShowAlt(held, AltWindowUse, lone);
    ShowAlt(held, AltReleased, lone);
  }
  if (isAlt) {
    ShowAlt(held, e.kind == WebKeyEvent::Down ? AltPressed : AltReleased, lone);
    return;
  }
  if (e.alt && !held.altPress.held) ShowAlt(held, AltFocusGained, lone);
  if (e.kind == WebKeyEvent::Down && e.alt) {
    const bool windowUse = IsModifierKey(e.key) || IsFullScreenToggle(e) || WebKeyLeftToBrowser(e, page);
    ShowAlt(held, windowUse ? AltWindowUse : AltWithKey, lone);
  }
}

// The held keys after this event. The event's own modifier state clears keys whose release was
// missed (the page lost the keyboard between the press and the release).
void UpdateHeld(WebHeldKeys& held, const WebKeyEvent& e) {
  if (e.kind == WebKeyEvent::FocusLost) {
    const AltTracker altPress = held.altPress;
    held = WebHeldKeys{};
    held.altPress = altPress;
    return;
  }
  const bool down = e.kind == WebKeyEvent::Down;
  if (e.code == "ShiftLeft") held.leftShift = down;
  if (e.code == "ShiftRight") held.rightShift = down;
  if (e.code == "ControlLeft") held.leftCtrl = down;
  if (e.code == "ControlRight") held.rightCtrl = down;
  if (e.key == "Alt") held.alt = down;
  if (e.key == "AltGraph") held.altGraph = down;
  if (e.code == "ScrollLock") held.scrollLock = down;
  if (e.code == "NumLock") held.numLock = down;
  if (e.code == "CapsLock") held.capsLock = down;
  if (e.code == "Insert") held.insert = down;
  if (!e.shift) held.leftShift = held.rightShift = false;
  if (!e.ctrl) held.leftCtrl = held.rightCtrl = false;
  if (!e.alt && e.key != "Alt") held.alt = false;
}

// The scan code of an extended key, or 0 when the key is not one. The keypad without Num Lock
// reports these names too, so it moves the cursor as on the PC.
std::uint8_t ExtendedScanCode(const std::string& key) {
  struct Named { const char* key; std::uint8_t scan; };
  static constexpr Named names[] = {
      {"ArrowUp", ScanUp}, {"ArrowDown", ScanDown}, {"ArrowLeft", ScanLeft}, {"ArrowRight", ScanRight},
      {"Home", ScanHome},  {"End", ScanEnd},        {"PageUp", ScanPgUp},   {"PageDown", ScanPgDn},
      {"Insert", ScanIns}, {"Delete", ScanDel},     {"F1", ScanF1},         {"F2", ScanF1 + 1},
      {"F3", ScanF1 + 2},  {"F4", ScanF1 + 3},      {"F5", ScanF1 + 4},     {"F6", ScanF1 + 5},
      {"F7", ScanF1 + 6},  {"F8", ScanF1 + 7},      {"F9", ScanF1 + 8},     {"F10", ScanF1 + 9},
      {"F12", ScanF12},
  };
  for (const Named& n : names)
    if (key == n.key) return n.scan;
  return 0;
}

// The lower-case Latin letter of a text that is one, else 0.
char LatinLetter(const std::string& text) {
  if (text.size() != 1) return 0;
  const char c = text[0];
  if (c >= 'a' && c <= 'z') return c;
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : 0;
}

// A key going down as a key stroke. The browser has already applied Shift and Num Lock to the
// keypad: it reports a digit or a cursor key's name. What the layout prints on a key it does not
// say; the character the key typed stands for it, but not what it typed with Alt held (on some
// systems Alt types other characters), where the key's place names the letter.
KeyStroke StrokeOf(const WebHeldKeys& held, const WebKeyEvent& e) {
  KeyStroke stroke;
  stroke.shift = held.leftShift || held.rightShift;
  stroke.ctrl = (held.leftCtrl || held.rightCtrl) && !held.altGraph;
  stroke.alt = held.alt;
  if (e.code.size() == 4 && e.code.compare(0, 3, "Key") == 0 && e.code[3] >= 'A' && e.code[3] <= 'Z')
    stroke.placeLetter = char(e.code[3] - 'A' + 'a');
  stroke.textCame = TypesOneCharacter(e.key);
  if (stroke.textCame) {
    stroke.text = e.key;
    std::size_t pos = 0;
    char32_t typed = 0;
    DecodeUtf8(e.key, pos, typed);
    if (const char letter = LatinLetter(e.key); letter != 0)
      stroke.printed = char32_t(letter);
    else if (!held.alt)
      stroke.printed = typed;
  }
  if (e.key == "Enter") stroke.role = RoleEnter;
  else if (e.key == "Escape") stroke.role = RoleEscape;
  else if (e.key == "Backspace") stroke.role = RoleBackspace;
  else if (e.key == "Tab") stroke.role = RoleTab;
  else if (IsModifierKey(e.key)) stroke.role = RoleModifier;
  else if (const std::uint8_t scan = ExtendedScanCode(e.key); scan != 0) {
    stroke.role = RoleExtended;
    stroke.scan = scan;
  } else if (e.code == "NumpadDecimal" && stroke.textCame) {
    stroke.role = RoleKeypadDecimal;  // the point, whatever the layout prints on it (German: a comma)
    stroke.numLock = true;
    stroke.shift = false;
  }
  return stroke;
}

// The flag bytes of the held keys (Alt shows only as a lone Alt).
void SetFlags(const WebHeldKeys& held, KeyInput& input) {
  input.flags = std::uint8_t((held.rightShift ? 0x01 : 0) | (held.leftShift ? 0x02 : 0) |
                             (held.leftCtrl || held.rightCtrl ? 0x04 : 0));
  input.extended = std::uint8_t((held.scrollLock ? 0x10 : 0) | (held.numLock ? 0x20 : 0) |
                                (held.capsLock ? 0x40 : 0) | (held.insert ? 0x80 : 0));
}

}  // namespace

KeyInput TranslateWebKey(WebHeldKeys& held, const WebKeyEvent& event, const WebPage& page) {
  KeyInput input;
  TrackAltOf(held, event, page, input.loneAlt);
  UpdateHeld(held, event);
  SetFlags(held, input);
  // The browser's keys and the page's full-screen toggle bring the program nothing.
  if (event.kind == WebKeyEvent::Down && !IsFullScreenToggle(event) && !WebKeyLeftToBrowser(event, page))
    input.bytes = KeyStrokeBytes(StrokeOf(held, event));
  return input;
}

bool IsFullScreenToggle(const WebKeyEvent& event) {
  return event.kind == WebKeyEvent::Down && (event.key == "F11" || (event.key == "Enter" && event.alt));
}

bool WebKeyLeftToBrowser(const WebKeyEvent& event, const WebPage& page) {
  if (event.kind == WebKeyEvent::FocusLost) return true;
  if (event.key == "F11" || (event.key == "Enter" && event.alt)) return !page.fullScreenAllowed;
  if (event.meta) return true;
  if (event.key == "Alt") return false;  // the lone Alt is the program's; the browser's menu bar stays shut
  const bool typed = TypesOneCharacter(event.key);
  const bool altGraph = event.ctrl && event.alt && typed;  // AltGr as some systems report it: Ctrl+Alt
  if ((event.ctrl || event.alt) && !altGraph) return true;
  return !typed && !IsProgramKeyName(event.key);
}
