// The keyboard made from browser key events: the PC bytes and held-key flags of whole key
// sequences as browsers on different systems report them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "key_queue.h"
#include "keyboard.h"
#include "web_keys.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

WebKeyEvent Down(const char* key, const char* code, bool alt = false, bool ctrl = false, bool meta = false) {
  return {WebKeyEvent::Down, key, code, false, ctrl, alt, meta};
}
WebKeyEvent Up(const char* key, const char* code, bool alt = false, bool ctrl = false) {
  return {WebKeyEvent::Up, key, code, false, ctrl, alt, false};
}

const WebKeyEvent AltDown = Down("Alt", "AltLeft", true);
const WebKeyEvent AltUp = Up("Alt", "AltLeft");
const WebKeyEvent FocusLost{WebKeyEvent::FocusLost, "", "", false, false, false, false};

TEST(WebKeys, SequencesGiveThePcBytesAndFlags) {
  struct Row {
    const char* name;
    std::vector<WebKeyEvent> events;
    Bytes bytes;               // of all events together
    std::uint8_t flags = 0;    // after the last event
    std::uint8_t extended = 0;
    bool loneAlt = false;      // the last event ended a lone Alt
  };
  const WebKeyEvent shiftRight{WebKeyEvent::Down, "Shift", "ShiftRight", true, false, false, false};
  const WebKeyEvent shiftLeft{WebKeyEvent::Down, "Shift", "ShiftLeft", true, false, false, false};
  const WebKeyEvent upperA{WebKeyEvent::Down, "A", "KeyA", true, false, false, false};
  const Row rows[] = {
      {"letters, digits, point, blank", {Down("a", "KeyA"), upperA, Down("7", "Digit7"), Down(".", "Period"), Down(" ", "Space")},
       {'a', 'A', '7', '.', ' '}},
      {"releases give nothing", {Down("a", "KeyA"), Up("a", "KeyA")}, {'a'}},
      {"control keys", {Down("Enter", "NumpadEnter"), Down("Escape", "Escape"), Down("Backspace", "Backspace")},
       {KeyEnter, KeyEsc, KeyBackspace}},
      {"cursor and editing keys", {Down("ArrowUp", "ArrowUp"), Down("ArrowDown", "ArrowDown"), Down("Home", "Home"), Down("PageDown", "PageDown")},
       {0, ScanUp, 0, ScanDown, 0, ScanHome, 0, ScanPgDn}},
      {"keypad without Num Lock moves, with it types", {Down("ArrowLeft", "Numpad4"), Down("Delete", "NumpadDecimal"), Down("4", "Numpad4")},
       {0, ScanLeft, 0, ScanDel, '4'}},
      {"the keypad's decimal key types the point on any layout", {Down(",", "NumpadDecimal"), Down(".", "NumpadDecimal")},
       {'.', '.'}},
      {"a letter of another script types the Latin letter at its place",
       {Down("\xD1\x84", "KeyA"), Down("\xD1\x81", "KeyC"), Down("\xCE\xB1", "KeyA")}, {'a', 'c', 'a'}},
      {"function keys are the browser's, F11 the page's", {Down("F1", "F1"), Down("F5", "F5"), Down("F11", "F11"), Down("F12", "F12")},
       {}},
      {"Tab and Shift+Tab leave the picture", {Down("Tab", "Tab"), {WebKeyEvent::Down, "Tab", "Tab", true, false, false, false}}, {}},
      {"Ctrl and Alt shortcuts are the browser's",
       {Down("Control", "ControlLeft", false, true), Down("l", "KeyL", false, true), Down("r", "KeyR", false, true)}, {}, 0x04},
      {"Alt pressed alone is not shown yet", {AltDown}, {}, 0},
      {"Alt pressed and released alone: a lone Alt", {AltDown, AltUp}, {}, 0, 0, true},
      {"Alt+letters are the browser's (Alt+D: the address bar)", {AltDown, Down("x", "KeyX", true)}, {}, 0},
      {"no lone Alt after Alt+D", {AltDown, Down("d", "KeyD", true), Up("d", "KeyD", true), AltUp}, {}, 0},
      {"Alt released after the focus went: no lone Alt", {AltDown, FocusLost, AltUp}, {}, 0},
      {"a key after the focus came back is typed, Alt released unseen", {AltDown, FocusLost, Down("4", "Digit4")}, {'4'}, 0},
      {"Alt still down when the focus comes back", {Down("4", "Digit4", true), Down("5", "Digit5", true), AltUp}, {}, 0},
      {"Alt with Shift is no lone Alt", {AltDown, Down("Shift", "ShiftLeft", true), AltUp}, {}, 0},
      {"µ with AltGr (Linux)", {Down("AltGraph", "AltRight"), Down("\xC2\xB5", "KeyM")}, {230}},
      {"µ with AltGr reported with Ctrl (Windows)",
       {Down("Control", "ControlLeft", false, true), Down("AltGraph", "AltRight", true, true), Down("\xC2\xB5", "KeyM", true, true)},
       {230}, 0x04},
      {"Ctrl+A is the browser's", {Down("Control", "ControlLeft", false, true), Down("a", "KeyA", false, true)}, {}, 0x04},
      {"Meta+A is the browser's", {Down("a", "KeyA", false, false, true)}, {}},
      {"dead keys and key names type nothing", {Down("Dead", "BracketLeft"), Down("Unidentified", ""), Down("Shift", "ShiftLeft")}, {}},
      {"a missed Alt release is seen on the next key", {AltDown, Down("b", "KeyB")}, {'b'}, 0},
      {"losing the focus releases every key", {AltDown, shiftRight, Down("Insert", "Insert"), FocusLost},
       {0, ScanIns}, 0, 0},
      {"right and left Shift", {shiftRight, shiftLeft}, {}, 0x03},
      {"Insert and the lock keys held", {Down("Insert", "Insert"), Down("CapsLock", "CapsLock"), Down("NumLock", "NumLock"), Down("ScrollLock", "ScrollLock")},
       {0, ScanIns}, 0, 0xF0},
      {"Insert released", {Down("Insert", "Insert"), Up("Insert", "Insert")}, {0, ScanIns}, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WebHeldKeys held;
    Bytes bytes;
    KeyInput last;
    for (const WebKeyEvent& event : row.events) {
      last = TranslateWebKey(held, event);
      bytes.insert(bytes.end(), last.bytes.begin(), last.bytes.end());
    }
    EXPECT_EQ(bytes, row.bytes);
    EXPECT_EQ(int(last.flags), int(row.flags));
    EXPECT_EQ(int(last.extended), int(row.extended));
    EXPECT_EQ(last.loneAlt, row.loneAlt);
  }
}

TEST(WebKeys, ALoneAltReachesTheProgramAsAltDownThenUp) {
  WebHeldKeys held;
  KeyQueue queue;
  for (const WebKeyEvent& e : {AltDown, AltUp, Down("5", "Digit5")}) QueueInput(queue, TranslateWebKey(held, e));
  ASSERT_TRUE(ReleaseInput(queue));
  EXPECT_EQ(int(queue.flags), FlagAlt);
  FlagsSeen(queue);
  ASSERT_TRUE(ReleaseInput(queue));
  EXPECT_EQ(int(queue.flags), 0);
  EXPECT_TRUE(queue.buffer.empty());
  FlagsSeen(queue);
  ASSERT_TRUE(ReleaseInput(queue));
  EXPECT_EQ(queue.buffer, (std::deque<std::uint8_t>{'5'}));
}

TEST(WebKeys, ACommaIsTypedAsItself) {  // the decimal field takes it as the point
  WebHeldKeys held;
  EXPECT_EQ(TranslateWebKey(held, Down(",", "Comma")).bytes, Bytes{','});
}

TEST(WebKeys, WhatThePageAndTheBrowserKeep) {
  EXPECT_TRUE(IsFullScreenToggle(Down("F11", "F11")));
  EXPECT_TRUE(IsFullScreenToggle(Down("Enter", "Enter", true)));
  EXPECT_FALSE(IsFullScreenToggle(Up("F11", "F11")));
  EXPECT_FALSE(IsFullScreenToggle(Down("Enter", "Enter")));

  EXPECT_TRUE(WebKeyLeftToBrowser(Down("r", "KeyR", false, false, true)));  // Meta+R reloads
  EXPECT_TRUE(WebKeyLeftToBrowser(Down("+", "Equal", false, true)));        // Ctrl+plus zooms
  EXPECT_TRUE(WebKeyLeftToBrowser(Down("Control", "ControlLeft", false, true)));
  for (const WebKeyEvent& e : {Down("Tab", "Tab"), Down("F5", "F5"), Down("F6", "F6"), Down("F12", "F12"), Down("F1", "F1"),
                               Down("r", "KeyR", false, true), Down("l", "KeyL", false, true), Down("f", "KeyF", false, true),
                               Down("a", "KeyA", false, true), Down("d", "KeyD", true), Down("Dead", "BracketLeft")}) {
    SCOPED_TRACE(e.key + (e.ctrl ? " with Ctrl" : e.alt ? " with Alt" : ""));
    EXPECT_TRUE(WebKeyLeftToBrowser(e));
  }
  for (const WebKeyEvent& e : {Down("Backspace", "Backspace"), AltDown, AltUp, Down("Enter", "Enter"), Down("Escape", "Escape"),
                               Down("ArrowDown", "ArrowDown"), Down(" ", "Space"), Down("7", "Digit7"), Down(",", "Comma"),
                               Down("F11", "F11"), Down("Enter", "Enter", true), Down("\xC2\xB5", "KeyM", true, true)}) {
    SCOPED_TRACE(e.key);
    EXPECT_FALSE(WebKeyLeftToBrowser(e));
  }
  // In a frame that may not go full screen F11 and Alt+Enter stay the browser's.
  const WebPage framed{false};
  EXPECT_TRUE(WebKeyLeftToBrowser(Down("F11", "F11"), framed));
  EXPECT_TRUE(WebKeyLeftToBrowser(Down("Enter", "Enter", true), framed));
}

}  // namespace
