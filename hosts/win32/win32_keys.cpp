#include "win32_keys.h"

#include "codepage437.h"
#include "key_bytes.h"
#include "keyboard.h"

namespace {

// The flag byte 0040:0017 as it stands (Alt shows only as a lone Alt).
std::uint8_t Win32Flags(const Win32Keyboard& k) {
  const bool ctrl = ((k.leftCtrl && !k.madeUpCtrl) || k.rightCtrl) && !k.altGr;
  return std::uint8_t((k.rightShift ? 0x01 : 0) | (k.leftShift ? 0x02 : 0) | (ctrl ? 0x04 : 0));
}

// The flag byte 0040:0018 as it stands.
std::uint8_t Win32Extended(const Win32Keyboard& k) {
  return std::uint8_t((k.scrollLock ? 0x10 : 0) | (k.numLock ? 0x20 : 0) | (k.capsLock ? 0x40 : 0) |
                      (k.insert ? 0x80 : 0));
}

// Windows' virtual-key codes (winuser.h), named here so that this file needs no windows.h.
enum VirtualKey : std::uint16_t {
  VkBack = 0x08, VkTab = 0x09, VkClear = 0x0C, VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11,
  VkMenu = 0x12, VkCapital = 0x14, VkEscape = 0x1B, VkPrior = 0x21, VkNext = 0x22, VkEnd = 0x23,
  VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkInsert = 0x2D,
  VkDelete = 0x2E, VkLWin = 0x5B, VkRWin = 0x5C, VkApps = 0x5D, VkNumpad0 = 0x60, VkNumpad9 = 0x69,
  VkDecimal = 0x6E, VkF1 = 0x70, VkF4 = 0x73, VkF10 = 0x79, VkF11 = 0x7A, VkF12 = 0x7B,
  VkNumLock = 0x90, VkScroll = 0x91, VkLShift = 0xA0, VkRShift = 0xA1, VkLControl = 0xA2,
  VkRControl = 0xA3, VkLMenu = 0xA4, VkRMenu = 0xA5, VkProcessKey = 0xE5, VkPacket = 0xE7,
};

constexpr std::uint8_t ScanRightShift = 0x36;  // the right Shift key; the left one is 0x2A

// The keypad's keys by their scan code (not extended): the digit and the PC scan code of the
// cursor key they are without Num Lock; the decimal key is 0x53.
struct KeypadKey {
  std::uint8_t scan;
  char digit;
  std::uint8_t cursor;
};
constexpr KeypadKey KeypadKeys[] = {
    {0x52, '0', ScanIns},  {0x4F, '1', ScanEnd},   {0x50, '2', ScanDown}, {0x51, '3', ScanPgDn},
    {0x4B, '4', ScanLeft}, {0x4C, '5', 0},         {0x4D, '6', ScanRight}, {0x47, '7', ScanHome},
    {0x48, '8', ScanUp},   {0x49, '9', ScanPgUp},
};
constexpr std::uint8_t ScanKeypadDecimal = 0x53;

// The letter block by scan code: the letters at these places on a US keyboard.
struct LetterRow {
  std::uint8_t firstScan;
  const char* letters;
};
constexpr LetterRow LetterRows[] = {{0x10, "qwertyuiop"}, {0x1E, "asdfghjkl"}, {0x2C, "zxcvbnm"}};

char PlaceLetter(const Win32Key& key) {
  if (key.extended) return 0;
  for (const LetterRow& row : LetterRows)
    for (int i = 0; row.letters[i] != '\0'; ++i)
      if (key.scan == row.firstScan + i) return row.letters[i];
  return 0;
}

bool IsShift(std::uint16_t vk) { return vk == VkShift || vk == VkLShift || vk == VkRShift; }
bool IsCtrl(std::uint16_t vk) { return vk == VkControl || vk == VkLControl || vk == VkRControl; }
bool IsAlt(std::uint16_t vk) { return vk == VkMenu || vk == VkLMenu || vk == VkRMenu; }
bool IsRight(const Win32Key& key) {
  return key.vk == VkRShift || key.vk == VkRControl || key.vk == VkRMenu || (IsShift(key.vk) && key.scan == ScanRightShift) ||
         ((key.vk == VkControl || key.vk == VkMenu) && key.extended);
}

bool IsModifier(std::uint16_t vk) {
  return IsShift(vk) || IsCtrl(vk) || IsAlt(vk) || vk == VkLWin || vk == VkRWin || vk == VkApps || vk == VkCapital ||
         vk == VkNumLock || vk == VkScroll || vk == VkProcessKey;
}

bool AltHeld(const Win32Keyboard& k) { return k.leftAlt || (k.rightAlt && !k.altGr); }

// The scan code of a cursor or function key, 0 for any other key.
std::uint8_t ExtendedScan(std::uint16_t vk) {
  switch (vk) {
    case VkUp: return ScanUp;
    case VkDown: return ScanDown;
    case VkLeft: return ScanLeft;
    case VkRight: return ScanRight;
    case VkHome: return ScanHome;
    case VkEnd: return ScanEnd;
    case VkPrior: return ScanPgUp;
    case VkNext: return ScanPgDn;
    case VkInsert: return ScanIns;
    case VkDelete: return ScanDel;
    case VkF12: return ScanF12;
    default: break;
  }
  if (vk >= VkF1 && vk <= VkF10) return std::uint8_t(ScanF1 + (vk - VkF1));
  return 0;
}

// Keeps the held keys up to date with one message.
void UpdateHeld(Win32Keyboard& k, const Win32Key& key) {
  const bool down = key.down;
  const bool right = IsRight(key);
  if (IsShift(key.vk)) (right ? k.rightShift : k.leftShift) = down;
  if (IsCtrl(key.vk)) {
    (right ? k.rightCtrl : k.leftCtrl) = down;
    if (!right) k.madeUpCtrl = down && key.madeUpCtrl;
  }
  if (IsAlt(key.vk)) {
    (right ? k.rightAlt : k.leftAlt) = down;
    // AltGr: Windows sends a left Ctrl of its own just before the right Alt.
    if (right) k.altGr = down && k.leftCtrl && k.madeUpCtrl;
    if (right && !down && k.madeUpCtrl) k.leftCtrl = k.madeUpCtrl = false;  // its release may not come
  }
  if (key.vk == VkScroll) k.scrollLock = down;
  if (key.vk == VkNumLock) k.numLock = down;
  if (key.vk == VkCapital) k.capsLock = down;
  if (key.vk == VkInsert) k.insert = down;
}

// The held keys after the message.
void PushFlags(Win32Outcome& out, const Win32Keyboard& k) {
  out.input.flags = Win32Flags(k);
  out.input.extended = Win32Extended(k);
}

// Applies the lone-Alt rule to a message.
void Alt(Win32Keyboard& k, AltSeen seen, Win32Outcome& out) {
  if (TrackAlt(k.alt, seen)) out.input.loneAlt = true;
}

KeyStroke StrokeOf(const Win32Keyboard& k, const Win32Key& key) {
  KeyStroke stroke;
  stroke.shift = k.leftShift || k.rightShift;
  stroke.ctrl = ((k.leftCtrl && !k.madeUpCtrl) || k.rightCtrl) && !k.altGr;
  stroke.alt = AltHeld(k);
  stroke.capsLock = key.capsLock;
  stroke.textCame = key.textCame;
  stroke.text = key.text;
  // MapVirtualKey gives a letter key's letter in upper case.
  stroke.printed = key.printed >= 'A' && key.printed <= 'Z' ? key.printed - 'A' + 'a' : key.printed;
  stroke.placeLetter = PlaceLetter(key);
  if (key.vk == VkReturn) stroke.role = RoleEnter;
  else if (key.vk == VkEscape) stroke.role = RoleEscape;
  else if (key.vk == VkBack) stroke.role = RoleBackspace;
  else if (key.vk == VkTab) stroke.role = RoleTab;
  else if (IsModifier(key.vk)) stroke.role = RoleModifier;
  else if (const std::uint8_t scan = ExtendedScan(key.vk); scan != 0) {
    stroke.role = RoleExtended;
    stroke.scan = scan;
  }
  if (key.extended) return stroke;
  // The keypad: Windows reports its digit keys with Num Lock on, its cursor keys without (or with
  // Shift held), both with the keypad's own scan codes.
  if (key.scan == ScanKeypadDecimal && (key.vk == VkDecimal || key.vk == VkDelete)) {
    stroke.role = RoleKeypadDecimal;
    stroke.numLock = key.vk == VkDecimal;
  }
  for (const KeypadKey& pad : KeypadKeys)
    if (pad.scan == key.scan && ((key.vk >= VkNumpad0 && key.vk <= VkNumpad9) || key.vk == VkClear || ExtendedScan(key.vk) != 0)) {
      stroke.role = RoleKeypadDigit;
      stroke.digit = pad.digit;
      stroke.scan = pad.cursor;
      stroke.numLock = key.vk >= VkNumpad0 && key.vk <= VkNumpad9;
    }
  return stroke;
}

Win32Outcome KeyDown(Win32Keyboard& k, const Win32Key& key) {
  Win32Outcome out;
  const bool altBefore = AltHeld(k);
  UpdateHeld(k, key);
  if (IsAlt(key.vk)) {
    if (AltHeld(k)) Alt(k, AltPressed, out);
    else if (altBefore) Alt(k, AltNotAlt, out);  // the right Alt proved to be AltGr
    PushFlags(out, k);
    return out;
  }
  if (key.vk == VkF11 || (key.vk == VkReturn && AltHeld(k))) {
    Alt(k, AltWindowUse, out);
    out.toggleFullScreen = !key.repeat;
    PushFlags(out, k);
    return out;
  }
  if (key.vk == VkF4 && AltHeld(k)) {
    Alt(k, AltWindowUse, out);
    out.close = true;
    PushFlags(out, k);
    return out;
  }
  const KeyStroke stroke = StrokeOf(k, key);
  if (AltHeld(k)) Alt(k, stroke.role == RoleModifier ? AltWindowUse : AltWithKey, out);
  PushFlags(out, k);
  out.input.bytes = KeyStrokeBytes(stroke);
  return out;
}

Win32Outcome KeyUp(Win32Keyboard& k, const Win32Key& key) {
  Win32Outcome out;
  const bool altBefore = AltHeld(k);
  UpdateHeld(k, key);
  if (altBefore && !AltHeld(k)) Alt(k, AltReleased, out);
  PushFlags(out, k);
  return out;
}

}  // namespace

Win32Outcome TranslateWin32Key(Win32Keyboard& keyboard, const Win32Key& key) {
  if (key.vk == VkPacket) {  // no key: its text comes as WM_CHAR (Win32PacketText)
    Win32Outcome out;
    PushFlags(out, keyboard);
    return out;
  }
  return key.down ? KeyDown(keyboard, key) : KeyUp(keyboard, key);
}

Win32Outcome Win32WindowChange(Win32Keyboard& keyboard, Win32WindowEvent event, bool altDown) {
  Win32Outcome out;
  switch (event) {
    case Win32WindowUsed: Alt(keyboard, AltWindowUse, out); break;
    case Win32FocusLost:
      // The keys held now go up elsewhere: no release of theirs will come here.
      Alt(keyboard, AltWindowUse, out);
      if (AltHeld(keyboard)) Alt(keyboard, AltReleased, out);
      keyboard = Win32Keyboard{};
      break;
    case Win32FocusGained:
      // An Alt still held from elsewhere (Alt+Tab back) belongs to the window system.
      if (altDown) {
        keyboard.leftAlt = true;
        Alt(keyboard, AltFocusGained, out);
      }
      break;
  }
  PushFlags(out, keyboard);
  return out;
}


Win32Outcome Win32PacketText(Win32Keyboard& keyboard, std::uint16_t unit) {
  constexpr std::uint16_t HighFirst = 0xD800, LowFirst = 0xDC00, LowEnd = 0xE000;
  Win32Outcome out;
  PushFlags(out, keyboard);
  const std::uint16_t high = keyboard.highSurrogate;
  keyboard.highSurrogate = 0;
  if (unit >= HighFirst && unit < LowFirst) {
    keyboard.highSurrogate = unit;
    return out;
  }
  char32_t c = unit;
  if (unit >= LowFirst && unit < LowEnd) {
    if (high == 0) return out;  // half a character
    c = 0x10000 + (char32_t(high - HighFirst) << 10) + (unit - LowFirst);
  }
  const int byte = Cp437FromCodePoint(c);
  if (byte > 0) out.input.bytes = {std::uint8_t(byte)};  // 0 would start an extended key
  return out;
}
