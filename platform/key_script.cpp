// Key tables of the PC keyboard and the key script parser.
#include "key_script.h"

#include <cstddef>

namespace {

// Unicode code points of the code page 437 bytes 128 to 255.
constexpr char32_t Cp437Upper[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224; 230 is the micro sign
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

// Letters of the PC keyboard rows with the scan code of their first key.
struct LetterRow {
  const char* letters;
  std::uint8_t firstScan;
};
constexpr LetterRow LetterRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

struct NamedKey {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> k = {
        {"Enter", {KeyEnter}}, {"Esc", {KeyEsc}}, {"Backspace", {KeyBackspace}}, {"Tab", {KeyTab}},
        {"Up", {ExtendedKey, ScanUp}}, {"Down", {ExtendedKey, ScanDown}},
        {"Left", {ExtendedKey, ScanLeft}}, {"Right", {ExtendedKey, ScanRight}},
        {"Home", {ExtendedKey, ScanHome}}, {"End", {ExtendedKey, ScanEnd}},
        {"PgUp", {ExtendedKey, ScanPgUp}}, {"PgDn", {ExtendedKey, ScanPgDn}},
        {"Ins", {ExtendedKey, ScanIns}}, {"Del", {ExtendedKey, ScanDel}},
        {"F11", {ExtendedKey, ScanF11}}, {"F12", {ExtendedKey, ScanF12}},
    };
    static const char* const functionNames[10] = {"F1", "F2", "F3", "F4", "F5",
                                                  "F6", "F7", "F8", "F9", "F10"};
    for (int i = 0; i < 10; ++i)
      k.push_back({functionNames[i], {ExtendedKey, std::uint8_t(ScanF1 + i)}});
    return k;
  }();
  return keys;
}

// Reads one UTF-8 character at pos and advances pos; false on a malformed sequence.
bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int extra = lead < 0x80 ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  if (extra < 0 || pos + std::size_t(extra) >= text.size()) return false;
  codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + std::size_t(i)]);
    if ((next & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  pos += std::size_t(extra) + 1;
  return true;
}

// Adds the events of one braced name; false if the name is unknown.
bool AddNamedEvents(std::string name, std::vector<KeyEvent>& events) {
  bool sameWait = false;
  if (!name.empty() && name[0] == '&') {
    sameWait = true;
    name.erase(0, 1);
  }
  const std::size_t first = events.size();
  if (name == "Alt") {
    events.push_back({KeyEvent::AltDown, {}, false});
    events.push_back({KeyEvent::AltUp, {}, false});
  } else if (name == "AltDown") {
    events.push_back({KeyEvent::AltDown, {}, false});
  } else if (name == "AltUp") {
    events.push_back({KeyEvent::AltUp, {}, false});
  } else if (name.size() == 5 && name.compare(0, 4, "Alt+") == 0) {
    const std::uint8_t scan = AltLetterScanCode(name[4]);
    if (scan == 0) return false;
    events.push_back({KeyEvent::AltDown, {}, false});
    events.push_back({KeyEvent::Bytes, {ExtendedKey, scan}, false});
    events.push_back({KeyEvent::AltUp, {}, false});
  } else {
    const NamedKey* found = nullptr;
    for (const NamedKey& key : NamedKeys())
      if (name == key.name) found = &key;
    if (found == nullptr) return false;
    events.push_back({KeyEvent::Bytes, found->bytes, false});
  }
  events[first].sameWait = sameWait;
  return true;
}

}  // namespace

std::uint8_t AltLetterScanCode(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  for (const LetterRow& row : LetterRows)
    for (int i = 0; row.letters[i] != '\0'; ++i)
      if (row.letters[i] == letter) return std::uint8_t(row.firstScan + i);
  return 0;
}

int Cp437FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return int(codePoint);
  for (int i = 0; i < 128; ++i)
    if (Cp437Upper[i] == codePoint) return 128 + i;
  return -1;
}

std::vector<std::uint8_t> Cp437FromUtf8(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t codePoint = 0;
    if (!DecodeUtf8(text, pos, codePoint)) {
      ++pos;
      continue;
    }
    const int byte = Cp437FromCodePoint(codePoint);
    if (byte >= 0) bytes.push_back(std::uint8_t(byte));
  }
  return bytes;
}

bool ParseKeyScript(const std::string& script, std::vector<KeyEvent>& events, std::string& error) {
  events.clear();
  error.clear();
  std::size_t pos = 0;
  while (pos < script.size()) {
    const char c = script[pos];
    if ((c == '{' || c == '}') && pos + 1 < script.size() && script[pos + 1] == c) {
      events.push_back({KeyEvent::Bytes, {std::uint8_t(c)}, false});
      pos += 2;
    } else if (c == '{') {
      const std::size_t close = script.find('}', pos);
      if (close == std::string::npos) {
        error = "unclosed '{' at offset " + std::to_string(pos);
        return false;
      }
      const std::string name = script.substr(pos + 1, close - pos - 1);
      if (!AddNamedEvents(name, events)) {
        error = "unknown key name {" + name + "} at offset " + std::to_string(pos);
        return false;
      }
      pos = close + 1;
    } else if (c == '}') {
      error = "lone '}' at offset " + std::to_string(pos) + " (write }} for a brace)";
      return false;
    } else {
      const std::size_t start = pos;
      char32_t codePoint = 0;
      const int byte = DecodeUtf8(script, pos, codePoint) ? Cp437FromCodePoint(codePoint) : -1;
      if (byte < 0) {
        error = "character without a code page 437 byte at offset " + std::to_string(start);
        return false;
      }
      events.push_back({KeyEvent::Bytes, {std::uint8_t(byte)}, false});
    }
  }
  return true;
}
