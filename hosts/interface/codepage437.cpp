// Code page 437 against Unicode and UTF-8.
#include "codepage437.h"

namespace {

// Unicode of the codes 1 to 31 and 127: the glyph symbols code page 437 shows for them.
constexpr char32_t Cp437Low[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0 (shown blank)
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
};
constexpr char32_t Cp437House = 0x2302;  // code 127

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

// Appends the UTF-8 bytes of a code point below 0x10000.
void EncodeUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Unicode of a code; 1-31 and 127 as their glyph symbols, 0 a blank.
char32_t Cp437ToCodePoint(std::uint8_t code) {
  if (code < 32) return Cp437Low[code];
  if (code < 127) return code;
  if (code == 127) return Cp437House;
  return Cp437Upper[code - 128];
}

}  // namespace

int Cp437FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return int(codePoint);
  for (int i = 0; i < 128; ++i)
    if (Cp437Upper[i] == codePoint) return 128 + i;
  return -1;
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

std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) EncodeUtf8(Cp437ToCodePoint(static_cast<unsigned char>(ch)), out);
  return out;
}
