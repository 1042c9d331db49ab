// The PC key bytes of one key stroke, decided from what the window system says of the key: its
// place on the keyboard, what the layout prints on it, the text it typed and the modifiers.
// Pure: each host (the SDL window, the browser page, the Windows window) describes each stroke as a
// KeyStroke.
//   - The keypad's decimal key types the point whatever the layout (German gives a comma).
//   - On layouts whose letters are not Latin (Russian, Greek) a letter key types, and combines
//     with Alt and Ctrl as, the Latin letter at its place on a US keyboard.
//   - A digit, point or comma key whose text a dead key swallowed still types its character (a
//     point lost after a dead key would make ".5" read as 5).
//   - Shift turns the keypad's Num Lock round, as on the PC and in X: with Num Lock on, Shift and
//     a keypad digit move the cursor; with it off, they type the digit.
//   - With Alt held a letter gives 0 and its Alt scan code; every other key gives nothing (what is
//     typed with AltGr is no Alt combination: the host reports AltGr as no Alt).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a key is for the PC keyboard.
enum KeyRole : std::uint8_t {
  RoleTyping,          // types its text (letters, digits, signs) or nothing
  RoleEnter,           // Enter and the keypad's Enter
  RoleEscape,
  RoleBackspace,
  RoleTab,
  RoleExtended,        // cursor and function keys: 0 and `scan`
  RoleKeypadDigit,     // with Num Lock `digit`, without it 0 and `scan`
  RoleKeypadDecimal,   // with Num Lock the point, without it Delete
  RoleModifier,        // Shift, Ctrl, Alt, the system keys, the locks: no bytes
};

struct KeyStroke {
  KeyRole role = RoleTyping;
  std::uint8_t scan = 0;      // RoleExtended, RoleKeypadDigit: the PC scan code
  char digit = 0;             // RoleKeypadDigit: '0' to '9'
  char placeLetter = 0;       // 'a' to 'z' for a key of the letter block, by its place on a US keyboard
  char32_t printed = 0;       // what the layout prints on the key, unshifted; 0 for nothing
  bool textCame = false;      // the window system typed text for this key
  std::string text;           // that text, UTF-8
  bool shift = false, ctrl = false, numLock = false, capsLock = false;
  bool alt = false;           // an Alt key of the layout is held (not AltGr, not Compose)
};

std::vector<std::uint8_t> KeyStrokeBytes(const KeyStroke& key);  // the bytes for the key buffer, maybe none
