// The key bytes of key strokes on several layouts.
#include <gtest/gtest.h>

#include <vector>

#include "key_bytes.h"
#include "keyboard.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

KeyStroke Typing(char32_t printed, const char* text, char placeLetter = 0) {
  KeyStroke key;
  key.printed = printed;
  key.placeLetter = placeLetter;
  key.textCame = text != nullptr;
  if (text != nullptr) key.text = text;
  return key;
}

KeyStroke With(KeyStroke key, bool shift, bool ctrl, bool alt) {
  key.shift = shift;
  key.ctrl = ctrl;
  key.alt = alt;
  return key;
}

KeyStroke Keypad(KeyRole role, char digit, std::uint8_t scan, bool numLock, const char* text) {
  KeyStroke key = Typing(0, text);
  key.role = role;
  key.digit = digit;
  key.scan = scan;
  key.numLock = numLock;
  return key;
}

TEST(KeyStrokeBytes, LayoutsKeypadAndDeadKeys) {
  struct Case { const char* name; KeyStroke key; Bytes want; };
  const Case cases[] = {
      {"US letter", Typing('a', "a", 'a'), {'a'}},
      {"US shifted letter", With(Typing('a', "A", 'a'), true, false, false), {'A'}},
      {"German z where US has y", Typing('z', "z", 'y'), {'z'}},
      {"mu typed as text", Typing(0, "\xC2\xB5"), {230}},
      {"keypad decimal, German comma", Keypad(RoleKeypadDecimal, 0, 0, true, ","), {'.'}},
      {"keypad decimal, US point", Keypad(RoleKeypadDecimal, 0, 0, true, "."), {'.'}},
      {"keypad decimal without Num Lock is Delete", Keypad(RoleKeypadDecimal, 0, 0, false, nullptr), {0, ScanDel}},
      {"keypad 7 with Num Lock", Keypad(RoleKeypadDigit, '7', ScanHome, true, "7"), {'7'}},
      {"keypad 7 without Num Lock", Keypad(RoleKeypadDigit, '7', ScanHome, false, nullptr), {0, ScanHome}},
      {"keypad 5 without Num Lock", Keypad(RoleKeypadDigit, '5', 0, false, nullptr), {}},
      {"Russian ef at A", Typing(0x444, "\xD1\x84", 'a'), {'a'}},
      {"Russian shifted es at C", With(Typing(0x441, "\xD0\xA1", 'c'), true, false, false), {'C'}},
      {"Greek alpha at A (not the code page's alpha)", Typing(0x3B1, "\xCE\xB1", 'a'), {'a'}},
      {"Russian Alt+ef is Alt+A", With(Typing(0x444, nullptr, 'a'), false, false, true), {0, 30}},
      {"Russian Ctrl+es is Ctrl+C", With(Typing(0x441, nullptr, 'c'), false, true, false), {3}},
      {"US Alt+q", With(Typing('q', nullptr, 'q'), false, false, true), {0, 16}},
      {"Alt+digit types nothing", With(Typing('1', nullptr), false, false, true), {}},
      {"digit after a dead key: no text, still the digit", Typing('1', nullptr), {'1'}},
      {"point after a dead key: no text, still the point", Typing('.', nullptr), {'.'}},
      {"comma after a dead key: no text, still the comma", Typing(',', nullptr), {','}},
      {"shifted point after a dead key (a colon, say): nothing", With(Typing('.', nullptr), true, false, false), {}},
      {"dead key itself: nothing", Typing(0, nullptr), {}},
      {"circumflex and 2 composed to superscript two", Typing('2', "\xC2\xB2"), {253}},
      {"French digit row without shift types its sign", Typing('&', "&"), {'&'}},
      {"German AltGr+7 types the brace", Typing('7', "{"), {'{'}},
      {"German AltGr+m types mu", Typing('m', "\xC2\xB5", 'm'), {230}},
      {"Lithuanian AltGr on the digit row types the digit", Typing(0x105, "1"), {'1'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyStrokeBytes(c.key), c.want);
  }
}

// Shift turns Num Lock round on the keypad (X gives KP_End for Shift+KP_1 with Num Lock on, and
// KP_1 with it off, as the PC does).
TEST(KeyStrokeBytes, ShiftTurnsTheKeypadsNumLockRound) {
  struct Case { const char* name; KeyStroke key; Bytes want; };
  const auto shifted = [](KeyStroke key) { return With(key, true, false, false); };
  const Case cases[] = {
      {"Num Lock on, Shift+1 is End", shifted(Keypad(RoleKeypadDigit, '1', ScanEnd, true, nullptr)), {0, ScanEnd}},
      {"Num Lock on, Shift+8 is Up", shifted(Keypad(RoleKeypadDigit, '8', ScanUp, true, nullptr)), {0, ScanUp}},
      {"Num Lock on, Shift+0 is Insert", shifted(Keypad(RoleKeypadDigit, '0', ScanIns, true, nullptr)), {0, ScanIns}},
      {"Num Lock on, Shift+5 is nothing", shifted(Keypad(RoleKeypadDigit, '5', 0, true, nullptr)), {}},
      {"Num Lock on, Shift+decimal is Delete", shifted(Keypad(RoleKeypadDecimal, 0, 0, true, nullptr)), {0, ScanDel}},
      {"Num Lock off, Shift+1 types 1", shifted(Keypad(RoleKeypadDigit, '1', ScanEnd, false, "1")), {'1'}},
      {"Num Lock off, Shift+5 types 5", shifted(Keypad(RoleKeypadDigit, '5', 0, false, "5")), {'5'}},
      {"Num Lock off, Shift+decimal types the point", shifted(Keypad(RoleKeypadDecimal, 0, 0, false, ",")), {'.'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyStrokeBytes(c.key), c.want);
  }
}

// Only Alt+letter is an Alt combination; with Alt held no other key edits, moves or leaves a field.
TEST(KeyStrokeBytes, AltWithAnythingButALetterTypesNothing) {
  KeyStroke key = With(Typing('2', "2"), false, false, true);
  EXPECT_EQ(KeyStrokeBytes(key), Bytes{}) << "Alt+2";
  key = With(Typing(0x444, "\xD1\x84", 'a'), false, false, true);
  EXPECT_EQ(KeyStrokeBytes(key), (Bytes{0, 30})) << "Alt+A on a Russian layout";
  const KeyRole roles[] = {RoleEnter, RoleEscape, RoleBackspace, RoleTab, RoleExtended, RoleKeypadDigit,
                           RoleKeypadDecimal};
  for (KeyRole role : roles) {
    key = With(Keypad(role, '8', ScanUp, true, "8"), false, false, true);
    EXPECT_EQ(KeyStrokeBytes(key), Bytes{}) << int(role);
  }
}

TEST(KeyStrokeBytes, NamedAndExtendedKeysWhateverTheText) {
  KeyStroke key;
  const std::pair<KeyRole, Bytes> roles[] = {
      {RoleEnter, {13}}, {RoleEscape, {27}}, {RoleBackspace, {8}}, {RoleTab, {9}}, {RoleModifier, {}}};
  for (const auto& [role, want] : roles) {
    key.role = role;
    EXPECT_EQ(KeyStrokeBytes(key), want) << int(role);
  }
  key.role = RoleExtended;
  key.scan = ScanUp;
  EXPECT_EQ(KeyStrokeBytes(key), (Bytes{0, ScanUp}));
}

}  // namespace
