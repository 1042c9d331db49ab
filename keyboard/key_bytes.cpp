#include "key_bytes.h"

#include "codepage437.h"
#include "keyboard.h"

namespace {

constexpr char32_t FirstNonLatin = 0x370;  // Greek and every script after it

bool IsLatinLetter(char32_t c) { return c >= 'a' && c <= 'z'; }

// The one character of a text, or 0 when it holds none or several.
char32_t SoleCharacter(const std::string& text) {
  std::size_t pos = 0;
  char32_t c = 0;
  if (!DecodeUtf8(text, pos, c) || pos != text.size()) return 0;
  return c;
}

// The Latin letter a key stands for: the layout's when it prints one, else the letter at the key's
// place when the layout prints a letter of another script there; 0 otherwise.
char LetterOf(const KeyStroke& key) {
  if (IsLatinLetter(key.printed)) return char(key.printed);
  if (key.placeLetter != 0 && (key.printed >= FirstNonLatin || key.printed == 0)) return key.placeLetter;
  return 0;
}

}  // namespace

std::vector<std::uint8_t> KeyStrokeBytes(const KeyStroke& key) {
  const bool keypadTypes = key.numLock != key.shift;  // Shift turns Num Lock round on the keypad
  if (key.alt) {  // Alt+letter is 0 and the letter's scan code; Alt with anything else types nothing
    const char letter = key.role == RoleTyping ? LetterOf(key) : 0;
    if (letter == 0) return {};
    return {ExtendedKey, AltLetterScanCode(letter)};
  }
  switch (key.role) {
    case RoleEnter: return {KeyEnter};
    case RoleEscape: return {KeyEsc};
    case RoleBackspace: return {KeyBackspace};
    case RoleTab: return {KeyTab};
    case RoleExtended: return {ExtendedKey, key.scan};
    case RoleKeypadDigit:
      if (keypadTypes) return {std::uint8_t(key.digit)};
      if (key.scan == 0) return {};  // the keypad's 5 is no cursor key
      return {ExtendedKey, key.scan};
    case RoleKeypadDecimal:
      if (keypadTypes) return {std::uint8_t('.')};
      return {ExtendedKey, ScanDel};
    case RoleModifier: return {};
    case RoleTyping: break;
  }
  const char letter = LetterOf(key);
  if (key.ctrl) {
    if (letter == 0) return {};
    return {std::uint8_t(CtrlLetterBase + (letter - 'a'))};
  }
  if (key.textCame) {
    const char32_t typed = SoleCharacter(key.text);
    if (key.placeLetter != 0 && typed >= FirstNonLatin) {
      const bool upper = key.shift != key.capsLock;
      return {std::uint8_t(upper ? key.placeLetter - 'a' + 'A' : key.placeLetter)};
    }
    return Cp437FromUtf8(key.text);
  }
  // No text: a dead key took it. A digit stays a digit, the point (or a comma) the point.
  const bool numberKey = (key.printed >= '0' && key.printed <= '9') || key.printed == '.' || key.printed == ',';
  if (!key.shift && numberKey) return {std::uint8_t(key.printed)};
  return {};
}
