#include "field_editor.h"

#include "graph.h"
#include "keyboard.h"

namespace {

constexpr std::uint8_t KeyRejected = 254;  // what the filter makes of a refused code; the editor ignores it
constexpr std::uint8_t DecimalPoint = '.';
constexpr std::uint8_t DecimalComma = ',';  // the decimal sign of many layouts: a value field takes it as the point

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
std::uint8_t Fold(std::uint8_t c) { return IsLower(c) ? std::uint8_t(c - 32) : c; }

// The key as the field sees it: accepted (possibly folded to upper case) or KeyRejected.
// The control codes pass whatever the kind; hasPoint is for the one point of FieldDecimal.
std::uint8_t FilterKey(std::uint8_t c, FieldKind kind, bool hasPoint) {
  if (c == ExtendedKey || c == KeyBackspace || c == KeyEnter || c == KeyEsc) return c;
  bool accepted = false;
  switch (kind) {
    case FieldAnyChar: accepted = true; break;
    case FieldDigits:
    case FieldCount: accepted = IsDigit(c); break;
    case FieldLetters: accepted = IsUpper(c) || IsLower(c); break;
    case FieldUpperAlnum: c = Fold(c); accepted = IsDigit(c) || IsUpper(c); break;
    case FieldDecimal:
      if (c == DecimalComma) c = DecimalPoint;  // "4,5" is 4.5, not 45
      accepted = IsDigit(c) || (c == DecimalPoint && !hasPoint);
      break;
    case FieldUpperLetters: c = Fold(c); accepted = IsUpper(c); break;
    default: break;
  }
  return accepted ? c : KeyRejected;
}

void DrawText(int x, int y, int colour, const std::string& text) {
  SetColor(colour);
  OutTextXY(x, y, text);
}

// A lone Alt press and release, as NextKey reports it: no key byte is 256.
constexpr int LoneAlt = 256;

// Waits for the next key byte, or for a lone Alt press and release (LoneAlt).
int NextKey() {
  for (;;) {
    if (KeyPressed()) return ReadKey();
    if (ShiftState() & FlagAlt) {
      while (ShiftState() & FlagAlt) WaitForInput();
      return LoneAlt;
    }
    WaitForInput();
  }
}

}  // namespace

NavCode EditField(std::int16_t x, std::int16_t y, std::uint8_t textColour, std::uint8_t blockColour,
                  std::uint8_t maxLength, FieldKind kind, std::string& text) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, CenterText);
  const std::string blockRow(maxLength + 1, FullBlock);
  const std::string block(1, FullBlock);
  DrawText(x, y, blockColour, blockRow);
  SetColor(textColour);
  NavCode nav = NavPending;
  FlushKeys();
  OutTextXY(x, y, text);
  int cx = x + CharWidth * int(text.size());
  while (nav == NavPending) {
    DrawText(cx, y, textColour, "_");
    const int next = NextKey();
    if (next == LoneAlt) nav = NavRestore;
    std::uint8_t key = next == LoneAlt ? KeyRejected : FilterKey(std::uint8_t(next), kind, text.find('.') != std::string::npos);
    switch (key) {
      case ExtendedKey: {
        const std::uint8_t scan = ReadKey();
        if (scan == ScanUp) nav = NavUp;
        if (scan == ScanDown) nav = NavDown;
        break;
      }
      case KeyBackspace:
        if (!text.empty()) {
          cx -= CharWidth;
          DrawText(cx, y, blockColour, block + block);
          DrawText(cx, y, textColour, "_");
          text.pop_back();
        }
        break;
      case KeyEnter: nav = NavEnter; break;
      case KeyEsc:
        text.clear();
        cx = x;
        DrawText(x, y, blockColour, blockRow);
        SetColor(textColour);
        break;
      case KeyRejected: break;
      default:
        if (text.size() < maxLength) {
          DrawText(cx, y, blockColour, block);
          DrawText(cx, y, textColour, std::string(1, char(key)));
          cx += CharWidth;
          text.push_back(char(key));
        }
        break;
    }
  }
  DrawText(x, y, blockColour, blockRow);
  DrawText(x, y, textColour, text);
  return nav;
}

void FlushKeys() {
  // The keyboard hands over no keys queued behind a change of the flags until they have been read,
  // so the flags are read too, until neither keys nor changes are left: only the keys' current
  // state survives, as on the PC.
  std::uint8_t held = 0;
  do {
    while (KeyPressed()) ReadKey();
    held = ShiftState();
  } while (KeyPressed() || ShiftState() != held);
}

void WaitKey() {
  while (!KeyPressed()) WaitForInput();
}

std::uint8_t ShiftState() {
  return std::uint8_t((KeyboardFlags() & 0x0F) | (KeyboardFlagsExtended() & 0xF0));
}
