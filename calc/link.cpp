#include "link.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "number_text.h"
#include "values.h"

namespace {

const std::string InductanceName = "inductance";
const std::string WindingsName = "windings";
constexpr std::size_t ShownValueCharacters = 24;  // of a refused value in an error line

// Bit for bit (emscripten's library has no std::bit_cast): 0 and -0 differ.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The field's text of a value, when typing it gives the value back exactly.
bool FieldValue(const std::string& name, const std::string& unit, double value, std::string& text, std::string& error) {
  text = TidyFieldText(value);
  if (value >= 0 && SameBits(ParseNumber(text), value)) return true;
  char full[40];
  std::snprintf(full, sizeof full, "%.17g", value);
  return error = name + " is " + full + " " + unit + ", which a field of the screens (" +
                 std::to_string(FieldCharacters) + " characters) cannot hold exactly: typing " + text +
                 " gives another value",
         false;
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncoded(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte)) {
      out += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      out += escape;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool PercentDecoded(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) return false;
    out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
    i += 2;
  }
  return true;
}

// A refused text in an error line: quoted, and cut where it is long.
std::string Shown(const std::string& text) {
  if (text.size() <= ShownValueCharacters) return Quoted(text);
  return Quoted(text.substr(0, ShownValueCharacters)) + "...";
}

// What a field of digits and at most one point takes: 1 to 10 characters, at least one digit.
bool IsFieldText(const std::string& text, bool pointAllowed) {
  if (text.empty() || text.size() > FieldCharacters) return false;
  const auto points = std::count(text.begin(), text.end(), '.');
  const bool chars = std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  return chars && points <= (pointAllowed ? 1 : 0) && static_cast<std::size_t>(points) < text.size();
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(at, begin);
    parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return parts;
    begin = end + 1;
  }
}

}  // namespace

bool LinkFragment(CalcCommand command, const CoilValues& v, const std::string& frequency, std::string& fragment,
                  std::string& error) {
  std::string L, D, d, fourth;
  if (!FieldValue("L", "mm", v.L, L, error) || !FieldValue("D", "mm", v.D, D, error) ||
      !FieldValue("d", "mm", v.d, d, error))
    return false;
  if (command == CommandInductance) {
    fourth = "W=" + std::to_string(v.W);
  } else {
    if (!FieldValue("\xC2\xB5H", "\xC2\xB5H", v.microhenry, fourth, error)) return false;
    fourth = "uH=" + fourth;
  }
  if (frequency.size() > LongestLinkFrequency)
    return error = "the frequency " + Shown(frequency) + " is longer than a link carries (" +
                   std::to_string(LongestLinkFrequency) + " characters)",
           false;
  fragment = (command == CommandInductance ? InductanceName : WindingsName) + "&L=" + L + "&D=" + D + "&d=" + d + "&" +
             fourth;
  if (!frequency.empty()) fragment += "&f=" + PercentEncoded(frequency);
  return true;
}

bool ReadLinkFragment(const std::string& fragment, LinkCalculation& link, std::string& error) {
  if (fragment.size() > LongestLinkFragment)
    return error = "the address's fragment is longer than any link to a calculation (" +
                   std::to_string(fragment.size()) + " characters)",
           false;
  const std::vector<std::string> parts = Split(fragment, '&');
  if (parts.front() == InductanceName) {
    link.command = CommandInductance;
  } else if (parts.front() == WindingsName) {
    link.command = CommandWindings;
  } else {
    return error = "the address's fragment names no calculation: " + Shown(parts.front()) +
                   " is neither inductance nor windings",
           false;
  }
  const std::string fourthName = link.command == CommandInductance ? "W" : "uH";
  struct Slot {
    std::string name;
    std::string* text;
    bool seen;
  };
  link.frequency.clear();
  Slot slots[] = {{"L", &link.L, false}, {"D", &link.D, false}, {"d", &link.d, false}, {fourthName, &link.fourth, false},
                  {"f", &link.frequency, false}};
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::size_t equals = parts[i].find('=');
    const std::string name = parts[i].substr(0, equals);
    Slot* slot = nullptr;
    for (Slot& s : slots)
      if (s.name == name) slot = &s;
    if (slot == nullptr || equals == std::string::npos)
      return error = "the link holds " + Shown(parts[i]) + ", which is none of L, D, d, " + fourthName + " and f", false;
    if (slot->seen) return error = "the link gives " + name + " twice", false;
    slot->seen = true;
    if (!PercentDecoded(parts[i].substr(equals + 1), *slot->text))
      return error = "the link's " + name + " holds a broken percent sign: " + Shown(parts[i]), false;
  }
  for (const Slot& s : slots)
    if (!s.seen && s.name != "f") return error = "the link gives no " + s.name, false;
  for (std::size_t i = 0; i < 4; ++i) {
    const bool count = slots[i].name == "W";
    if (!IsFieldText(*slots[i].text, !count))
      return error = "the link's " + slots[i].name + " " + Shown(*slots[i].text) + " is not what a field takes (" +
                     (count ? "digits" : "digits and at most one point") + ", 1 to " +
                     std::to_string(FieldCharacters) + " characters)",
             false;
  }
  std::int32_t W = 0;
  if (link.command == CommandInductance && !ParseWindings(link.fourth, W, error)) return error = "the link's W: " + error, false;
  if (slots[4].seen) {
    double hz = 0;
    if (link.frequency.size() > LongestLinkFrequency || !ParseFrequency(link.frequency, hz, error))
      return error = "the link's f: " + (link.frequency.size() > LongestLinkFrequency ? "longer than a link carries" : error),
             false;
  }
  return true;
}

bool CheckLinkBase(const std::string& base, std::string& error) {
  for (const char c : base) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F || c == '#')
      return error = "the base " + Shown(base) + " holds '#', a blank or a control character", false;
  }
  return true;
}
