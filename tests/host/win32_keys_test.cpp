// The keyboard made from Windows key messages: the PC bytes and held-key flags of whole message
// sequences as Windows sends them, and Alt as the lone-Alt rule lets the program see it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "key_queue.h"
#include "keyboard.h"
#include "win32_keys.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One message; Windows' own codes, as the host reads them.
struct Message {
  enum Kind : std::uint8_t { Key, FocusLost, FocusGained, WindowUsed } kind = Key;
  Win32Key key;
  bool altDown = false;  // FocusGained: an Alt key is down at that moment
};

Message Down(std::uint16_t vk, std::uint8_t scan, const char* text = nullptr, char32_t printed = 0, bool extended = false) {
  Message m;
  m.key.vk = vk;
  m.key.scan = scan;
  m.key.extended = extended;
  m.key.printed = printed;
  if (text != nullptr) {
    m.key.textCame = true;
    m.key.text = text;
  }
  return m;
}
Message Up(Message m) {
  m.key.down = false;
  m.key.textCame = false;
  m.key.text.clear();
  return m;
}
Message Repeat(Message m) {
  m.key.repeat = true;
  return m;
}
Message Window(Message::Kind kind, bool altDown = false) {
  Message m;
  m.kind = kind;
  m.altDown = altDown;
  return m;
}

// Keys by virtual-key code and scan code.
Message Letter(char c, std::uint8_t scan, const char* text) { return Down(std::uint16_t(c - 'a' + 'A'), scan, text, char32_t(c - 'a' + 'A')); }
const Message KeyA = Letter('a', 0x1E, "a");
const Message KeyQ = Letter('q', 0x10, "q");
const Message KeyC = Letter('c', 0x2E, "\x03");
const Message Digit2 = Down('2', 0x03, "2", '2');
const Message Point = Down(0xBE, 0x34, ".", '.');
const Message Space = Down(0x20, 0x39, " ", ' ');
const Message LeftShift = Down(0x10, 0x2A);
const Message RightShift = Down(0x10, 0x36);
const Message LeftCtrl = Down(0x11, 0x1D);
const Message RightCtrl = Down(0x11, 0x1D, nullptr, 0, true);
const Message LeftAlt = Down(0x12, 0x38);
const Message RightAlt = Down(0x12, 0x38, nullptr, 0, true);
const Message F1 = Down(0x70, 0x3B);
const Message F4 = Down(0x73, 0x3E);
const Message F10 = Down(0x79, 0x44);
const Message F11 = Down(0x7A, 0x57);
const Message F12 = Down(0x7B, 0x58);
const Message Enter = Down(0x0D, 0x1C, "\r");
const Message KeypadEnter = Down(0x0D, 0x1C, "\r", 0, true);
const Message Escape = Down(0x1B, 0x01, "\x1b");
const Message Backspace = Down(0x08, 0x0E, "\b");
const Message Tab = Down(0x09, 0x0F, "\t");
const Message NumLock = Down(0x90, 0x45, nullptr, 0, true);
const Message CapsLock = Down(0x14, 0x3A);
const Message ScrollLock = Down(0x91, 0x46);

Message MadeUpCtrl() {
  Message m = LeftCtrl;
  m.key.madeUpCtrl = true;
  return m;
}

// What the program sees of the messages through the keyboard's queue.
struct Seen {
  Bytes bytes;                      // of all messages together
  std::vector<std::uint8_t> flags;  // every change of the flag byte, in order
  std::uint8_t extended = 0;        // after the last message
  int toggles = 0;
  bool close = false;
};

Seen Translate(const std::vector<Message>& messages) {
  Win32Keyboard keyboard;
  KeyQueue queue;
  Seen seen;
  for (const Message& m : messages) {
    Win32Outcome out;
    switch (m.kind) {
      case Message::Key: out = TranslateWin32Key(keyboard, m.key); break;
      case Message::FocusLost: out = Win32WindowChange(keyboard, Win32FocusLost, false); break;
      case Message::FocusGained: out = Win32WindowChange(keyboard, Win32FocusGained, m.altDown); break;
      case Message::WindowUsed: out = Win32WindowChange(keyboard, Win32WindowUsed, false); break;
    }
    QueueInput(queue, out.input);
    seen.toggles += out.toggleFullScreen ? 1 : 0;
    seen.close = seen.close || out.close;
  }
  for (std::uint8_t flags = 0; ReleaseInput(queue); FlagsSeen(queue)) {
    if (queue.flags != flags) seen.flags.push_back(queue.flags);
    flags = queue.flags;
  }
  seen.bytes.assign(queue.buffer.begin(), queue.buffer.end());
  seen.extended = queue.extended;
  return seen;
}

TEST(Win32Keys, SequencesGiveThePcBytes) {
  struct Row {
    const char* name;
    std::vector<Message> messages;
    Bytes bytes;
  };
  Message upperA = KeyA;
  upperA.key.text = "A";
  Message cyrillic = Down('A', 0x1E, "\xD1\x84", 0x424);   // ф at the place of A on a Russian layout
  Message germanKeypadComma = Down(0x6E, 0x53, ",", ',');  // the keypad's decimal key, German layout
  Message deadCircumflex = Down(0xDC, 0x29, nullptr, '^');
  Message digitAfterDead = Digit2;
  digitAfterDead.key.textCame = false;                     // the dead key swallowed the text
  const Row rows[] = {
      {"digits, point, letters, blank", {Digit2, Point, KeyA, Space}, {'2', '.', 'a', ' '}},
      {"releases give nothing", {KeyA, Up(KeyA)}, {'a'}},
      {"Shift types what the layout gives", {LeftShift, upperA, Up(LeftShift)}, {'A'}},
      {"control keys, the keypad's Enter too", {Enter, KeypadEnter, Escape, Backspace, Tab},
       {KeyEnter, KeyEnter, KeyEsc, KeyBackspace, KeyTab}},
      {"gray cursor keys", {Down(0x26, 0x48, nullptr, 0, true), Down(0x28, 0x50, nullptr, 0, true), Down(0x24, 0x47, nullptr, 0, true),
                            Down(0x22, 0x51, nullptr, 0, true), Down(0x2E, 0x53, nullptr, 0, true)},
       {0, ScanUp, 0, ScanDown, 0, ScanHome, 0, ScanPgDn, 0, ScanDel}},
      {"keypad with Num Lock types digits and the point",
       {Down(0x60, 0x52, "0", '0'), Down(0x64, 0x4B, "4", '4'), Down(0x65, 0x4C, "5", '5'), Down(0x69, 0x49, "9", '9'),
        Down(0x6E, 0x53, ".", '.')},
       {'0', '4', '5', '9', '.'}},
      {"the keypad's decimal key types the point whatever the layout", {germanKeypadComma}, {'.'}},
      {"keypad without Num Lock moves the cursor; its 5 is nothing",
       {Down(0x2D, 0x52), Down(0x25, 0x4B), Down(0x0C, 0x4C), Down(0x21, 0x49), Down(0x2E, 0x53)},
       {0, ScanIns, 0, ScanLeft, 0, ScanPgUp, 0, ScanDel}},
      {"function keys; F10 is the program's", {F1, F10, F12}, {0, ScanF1, 0, ScanF1 + 9, 0, ScanF12}},
      {"F11 is the window's", {F11, Up(F11)}, {}},
      {"Ctrl+letter, either Ctrl", {LeftCtrl, KeyC, Up(LeftCtrl), RightCtrl, KeyC, Up(RightCtrl)}, {3, 3}},
      {"Alt+letter: 0 and the scan code", {LeftAlt, KeyQ, Up(KeyQ), Up(LeftAlt)}, {0, 16}},
      {"the right Alt without AltGr is Alt", {RightAlt, KeyQ, Up(RightAlt)}, {0, 16}},
      {"AltGr types the layout's character, neither Alt nor Ctrl",
       {MadeUpCtrl(), RightAlt, Down('Q', 0x10, "@", 'Q'), Up(RightAlt), Up(MadeUpCtrl())}, {'@'}},
      {"Alt+Space opens no menu and types nothing", {LeftAlt, Space, Up(Space), Up(LeftAlt)}, {}},
      {"a letter of another script types the Latin letter at its place", {cyrillic}, {'a'}},
      {"a digit a dead key swallowed is still the digit", {deadCircumflex, digitAfterDead}, {'2'}},
      {"locks give no bytes", {NumLock, Up(NumLock), CapsLock, Up(CapsLock)}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Translate(row.messages).bytes, row.bytes);
  }
}

TEST(Win32Keys, HeldKeysGiveTheFlagBytes) {
  struct Row {
    const char* name;
    std::vector<Message> messages;
    std::vector<std::uint8_t> flags;  // as handed over, in order
    std::uint8_t extended = 0;        // after the last message
  };
  const Row rows[] = {
      {"left and right Shift", {LeftShift, RightShift, Up(LeftShift), Up(RightShift)}, {0x02, 0x03, 0x01, 0x00}},
      {"either Ctrl", {LeftCtrl, Up(LeftCtrl), RightCtrl}, {0x04, 0x00, 0x04}},
      {"AltGr holds neither Ctrl nor Alt", {MadeUpCtrl(), RightAlt, Down('Q', 0x10, "@", 'Q')}, {}},
      {"Num Lock held", {NumLock}, {}, 0x20},
      {"Caps Lock and Scroll Lock held", {CapsLock, ScrollLock}, {}, 0x50},
      {"Insert held", {Down(0x2D, 0x52, nullptr, 0, true)}, {}, 0x80},
      {"released locks", {NumLock, Up(NumLock)}, {}, 0x00},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Seen seen = Translate(row.messages);
    EXPECT_EQ(seen.flags, row.flags);
    EXPECT_EQ(seen.extended, row.extended);
  }
}

TEST(Win32Keys, OnlyTheProgramsOwnAltReachesIt) {
  struct Row {
    const char* name;
    std::vector<Message> messages;
    std::vector<std::uint8_t> flags;  // as handed over, in order
    Bytes bytes;
  };
  const Message focusLost = Window(Message::FocusLost);
  const Row rows[] = {
      {"a lone Alt: down, then up", {LeftAlt, Repeat(LeftAlt), Up(LeftAlt)}, {FlagAlt, 0}, {}},
      {"a lone right Alt", {RightAlt, Up(RightAlt)}, {FlagAlt, 0}, {}},
      {"Alt+letter: its bytes, Alt never shown", {LeftAlt, KeyA, Up(KeyA), Up(LeftAlt)}, {}, {0, 30}},
      {"Alt+Tab away and back with Alt held",
       {LeftAlt, focusLost, Window(Message::FocusGained, true), Up(LeftAlt)}, {}, {}},
      {"Alt+Tab away, Alt released elsewhere", {LeftAlt, focusLost, Window(Message::FocusGained, false)}, {}, {}},
      {"the window moved or sized with Alt", {LeftAlt, Window(Message::WindowUsed), Up(LeftAlt)}, {}, {}},
      {"Alt with another modifier", {LeftAlt, LeftShift, Up(LeftShift), Up(LeftAlt)}, {0x02, 0}, {}},
      {"Alt+Enter switches full screen", {LeftAlt, Enter, Up(Enter), Up(LeftAlt)}, {}, {}},
      {"AltGr is no lone Alt", {MadeUpCtrl(), RightAlt, Up(RightAlt), Up(MadeUpCtrl())}, {}, {}},
      {"the focus lost after Alt+letter", {LeftAlt, KeyQ, focusLost, Window(Message::FocusGained, false)}, {}, {0, 16}},
      {"Alt+digit is no lone Alt", {LeftAlt, Digit2, Up(Digit2), Up(LeftAlt)}, {}, {}},
      {"a lone Alt after coming back", {LeftAlt, focusLost, Window(Message::FocusGained, false), LeftAlt, Up(LeftAlt)},
       {FlagAlt, 0}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Seen seen = Translate(row.messages);
    EXPECT_EQ(seen.flags, row.flags);
    EXPECT_EQ(seen.bytes, row.bytes);
  }
}

TEST(Win32Keys, TextWithoutAKeyIsTypedAsItsCharacters) {
  struct Row {
    const char* name;
    std::vector<std::uint16_t> units;  // UTF-16, one WM_CHAR each
    Bytes bytes;
  };
  const Row rows[] = {
      {"digits and the comma", {'2', '0', ','}, {'2', '0', ','}},
      {"mu", {0xB5}, {230}},
      {"a character the code page lacks", {0x20AC}, {}},
      {"a pair of surrogates beyond the code page", {0xD83D, 0xDE00, '5'}, {'5'}},
      {"half a pair", {0xDE00, 0xD83D, '7'}, {'7'}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Win32Keyboard keyboard;
    KeyQueue queue;
    QueueInput(queue, TranslateWin32Key(keyboard, Down(0xE7, 0).key).input);  // VK_PACKET itself types nothing
    for (std::uint16_t unit : row.units) QueueInput(queue, Win32PacketText(keyboard, unit).input);
    while (ReleaseInput(queue)) FlagsSeen(queue);
    EXPECT_EQ(Bytes(queue.buffer.begin(), queue.buffer.end()), row.bytes);
  }
}

TEST(Win32Keys, TheWindowKeepsFullScreenAndCloseKeys) {
  EXPECT_EQ(Translate({F11, Up(F11)}).toggles, 1);
  EXPECT_EQ(Translate({F11, Repeat(F11), Repeat(F11)}).toggles, 1) << "a held F11 switches once";
  EXPECT_EQ(Translate({LeftAlt, Enter, Up(Enter), Up(LeftAlt)}).toggles, 1);
  EXPECT_EQ(Translate({LeftAlt, KeypadEnter}).toggles, 1);
  EXPECT_EQ(Translate({Enter}).toggles, 0);
  const Seen altF4 = Translate({LeftAlt, F4, Up(F4), Up(LeftAlt)});
  EXPECT_TRUE(altF4.close);
  EXPECT_TRUE(altF4.bytes.empty());
  EXPECT_TRUE(altF4.flags.empty()) << "Alt of Alt+F4 is the window's";
  const Seen f4 = Translate({F4});
  EXPECT_FALSE(f4.close);
  EXPECT_EQ(f4.bytes, (Bytes{0, ScanF1 + 3}));
}

}  // namespace
