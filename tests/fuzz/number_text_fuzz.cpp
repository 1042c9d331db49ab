// The number texts on arbitrary values and bytes: FormatFixed keeps its form and its bound of 50
// characters below 1e38, FormatInductance and TrimNumber follow their rules, and ParseNumber and
// ParseCount read every field text as its decimal value and any other bytes without harm.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "number_text.h"

namespace {

// For every |x| below 1e38, not counting a minus sign: a negative x just above -1e38 rounds to
// -1e38 at 11 digits, which takes 39 digits before the point, and its sign makes 51.
constexpr std::size_t MaxFixedLength = 50;
constexpr double FixedLengthRange = 1e38;
constexpr int MaxSignificantDigits = 11;
constexpr std::size_t MaxTextLength = 255;
constexpr std::size_t MaxFieldLength = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional minus, at least one digit, a point and exactly `decimals` digits.
bool IsFixedText(const std::string& text, int decimals) {
  std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  const std::size_t point = text.find('.');
  if (point == std::string::npos || point == i || text.size() - point - 1 != std::size_t(decimals)) return false;
  for (std::size_t k = i; k < text.size(); ++k)
    if (k != point && !IsDigit(text[k])) return false;
  return true;
}

// Digits from the first non-zero one to the last non-zero one.
int SignificantDigits(const std::string& text) {
  const std::size_t first = text.find_first_of("123456789");
  if (first == std::string::npos) return 0;
  const std::size_t last = text.find_last_of("123456789");
  int n = 0;
  for (std::size_t k = first; k <= last; ++k) n += IsDigit(text[k]);
  return n;
}

void CheckFormatFixed(double x, int decimals) {
  const std::string text = FormatFixed(x, decimals);
  const std::string call = Printed("FormatFixed(%.17g, %d) = \"%.80s\"", x, decimals, text.c_str());
  if (!(std::fabs(x) < FixedLengthRange)) return;  // beyond it only freedom from faults is asked
  FUZZ_CHECK(text.size() - (x < 0 ? 1 : 0) <= MaxFixedLength, "%s", call.c_str());
  FUZZ_CHECK(IsFixedText(text, decimals), "%s", call.c_str());
  FUZZ_CHECK(SignificantDigits(text) <= MaxSignificantDigits, "%s", call.c_str());
  // The text is x rounded to the coarser of the last decimal and the 11th significant digit.
  const double shown = std::strtod(text.c_str(), nullptr);
  double unit = std::pow(10.0, -decimals);
  if (x != 0) unit = std::fmax(unit, std::pow(10.0, std::floor(std::log10(std::fabs(x))) - (MaxSignificantDigits - 1)));
  FUZZ_CHECK(std::fabs(shown - x) <= 0.5 * unit * (1 + 1e-9) + 4 * std::fabs(x) * 1e-16, "%s", call.c_str());
  if (shown != 0) FUZZ_CHECK(std::signbit(shown) == std::signbit(x), "%s", call.c_str());
}

// The trimming rules read one to one: leading blanks while longer than one, then, only with a
// point, trailing zeros and one trailing point.
std::string ReadTrim(std::string text) {
  while (text.size() > 1 && text[0] == ' ') text.erase(0, 1);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

void CheckTrimNumber(const std::string& text) {
  const std::string trimmed = TrimNumber(text);
  FUZZ_CHECK(trimmed == ReadTrim(text), "TrimNumber(\"%s\") = \"%s\", expected \"%s\"", text.c_str(), trimmed.c_str(),
             ReadTrim(text).c_str());
}

// Characters kept by the cut of FormatInductance, by the scaled value.
std::size_t KeptCharacters(double s, std::size_t whole) {
  if (s >= 100) return 3;
  if (s >= 1) return 4;
  if (s >= 0.01) return 5;
  if (s >= 0.001) return 6;
  return whole;
}

void CheckFormatInductance(double henry) {
  char prefix = '?';
  const std::string text = FormatInductance(henry, prefix);
  const std::string call = Printed("FormatInductance(%.17g) = \"%.80s\", prefix %d", henry, text.c_str(), prefix);
  if (!(henry < 1000 && std::fabs(henry) < FixedLengthRange)) return;  // the prefixes above 1 H are the program's own
  char band;
  double s;
  if (henry >= 1) band = ' ', s = henry;
  else if (henry >= 0.001) band = 'm', s = henry * 1000;
  else if (henry >= 1e-6) band = MicroSign, s = henry * 1000000;
  else band = 'n', s = henry * 1000000000;
  FUZZ_CHECK(prefix == band, "%s", call.c_str());
  const std::string fixed = FormatFixed(s, 10);
  if (fixed.rfind("1000.", 0) == 0) return;  // rounded up into the next band: shown the program's own way
  const std::string expected = TrimNumber(fixed.substr(0, KeptCharacters(s, fixed.size())));
  FUZZ_CHECK(text == expected, "%s, expected \"%s\"", call.c_str(), expected.c_str());
}

void CheckFormatLength(double mm) {
  FUZZ_CHECK(FormatLength(mm) == FormatFixed(mm, 1), "FormatLength(%.17g) = \"%s\"", mm, FormatLength(mm).c_str());
}

// Digits and at most one point: the texts of a numeric field, which holds up to ten of them.
bool IsNumberText(const std::string& text) {
  int points = 0;
  for (char c : text) {
    if (c == '.') ++points;
    else if (!IsDigit(c)) return false;
  }
  return points <= 1;
}

void CheckParseNumber(const std::string& text) {
  const double value = ParseNumber(text);
  const std::string call = Printed("ParseNumber(\"%.300s\") = %.17g", text.c_str(), value);
  // A text that is no number reads as 0.
  if (!IsNumberText(text)) {
    FUZZ_CHECK(value == 0, "%s", call.c_str());
    return;
  }
  // An independent reading: strtod rounds a decimal text to the nearest double. Texts longer than a
  // field's ten characters may read as 0 instead.
  const std::string decimal = "0" + text;
  const double nearest = std::strtod(decimal.c_str(), nullptr);
  FUZZ_CHECK(value == nearest || (text.size() > MaxFieldLength && value == 0), "%s", call.c_str());
}

void CheckParseCount(const std::string& text) {
  const std::int32_t count = ParseCount(text);
  const std::string call = Printed("ParseCount(\"%.300s\") = %d", text.c_str(), count);
  FUZZ_CHECK(count >= 0, "%s", call.c_str());
  bool digits = true;
  for (char c : text) digits = digits && IsDigit(c);
  if (!digits) {
    FUZZ_CHECK(count == 0, "%s", call.c_str());  // no number: 0
    return;
  }
  const std::size_t first = text.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "" : text.substr(first);
  const bool fits = significant.size() < 10 || (significant.size() == 10 && significant <= "2147483647");
  const std::int32_t expected = fits && !significant.empty() ? std::int32_t(std::stoll(significant)) : 0;
  FUZZ_CHECK(count == expected, "%s, expected %d", call.c_str(), expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  switch (TakeByte(in) % 8) {
    case 0: {
      const int decimals = TakeByte(in) % 2 ? 10 : 1;
      CheckFormatFixed(TakeDouble(in), decimals);
      break;
    }
    case 1: {
      // Raw bits at every magnitude: the bound of 50 and the 11 digits at the edge of 1e38.
      const int decimals = TakeByte(in) % 2 ? 10 : 1;
      const double scale = std::ldexp(1.0, int(TakeByte(in) % 160) - 30);
      CheckFormatFixed(TakeDouble(in) * scale, decimals);
      break;
    }
    case 2:
      CheckFormatInductance(TakeDouble(in) * std::pow(10.0, -int(TakeByte(in) % 16)));
      break;
    case 3:
      CheckFormatLength(TakeDouble(in));
      break;
    case 4:
      CheckTrimNumber(TakeByte(in) % 2 ? TakeFieldText(in, " 0.1", 20) : TakeBytes(in, MaxTextLength));
      break;
    case 5:
      CheckParseNumber(TakeFieldText(in, "0123456789.", TakeByte(in) % 2 ? 10 : MaxTextLength));
      break;
    case 6:
      CheckParseCount(TakeFieldText(in, "0123456789", TakeByte(in) % 2 ? 10 : 20));
      break;
    default: {
      const std::string bytes = TakeBytes(in, MaxTextLength);
      CheckParseNumber(bytes);
      CheckParseCount(bytes);
      CheckTrimNumber(bytes);
      break;
    }
  }
  return 0;
}
