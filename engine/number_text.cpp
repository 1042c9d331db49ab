#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fixed_text.h"

namespace {

// Most significant digits a fixed-point text keeps; later positions print 0.
constexpr int MaxSignificant = 11;
// Decimals beyond this are clamped, keeping every text bounded.
constexpr int MaxDecimals = 100;
// Bits in a double's significand.
constexpr int SignificandBits = 53;

// Unit prefixes by powers of 1000, from nano (index 0) to quetta; index 3 is the plain unit.
constexpr char UnitPrefixes[] = {'n', MicroSign, 'm', ' ', 'k', 'M', 'G', 'T', 'P', 'E', 'Z', 'Y', 'R', 'Q'};
constexpr int PlainUnit = 3;
constexpr int LargestPrefix = static_cast<int>(sizeof UnitPrefixes) - 1;
// Divisors that bring henry to each prefix above the plain unit; [k] belongs to UnitPrefixes[PlainUnit + k].
constexpr double PrefixDivisors[] = {1, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30};


// Texts of values that are no number.
std::string NonFiniteText(double x) {
  if (std::isnan(x)) return "nan";
  return x < 0 ? "-inf" : "inf";
}

// Characters of FormatFixed (s, 10) kept for a scaled inductance s below 1000.
std::size_t KeptCharacters(double s) {
  if (s >= 100) return 3;
  if (s >= 1) return 4;
  if (s >= 0.01) return 5;
  if (s >= 0.001) return 6;
  return std::string::npos;
}

}  // namespace

std::string FormatFixed(double x, int decimals) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  const int n = std::clamp(decimals, 0, MaxDecimals);
  const double magnitude = std::fabs(x);

  // The exact decimal expansion of |x|, behind one spare 0 that takes a carry.
  // A double m * 2^(e - 53) has at most 53 - e fraction digits, so this precision is exact.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int exactDecimals = std::max(0, SignificandBits - exponent);
  std::array<char, FixedExpansionSize> buffer;
  buffer[0] = '0';
  char* const end = WriteFixed(magnitude, exactDecimals, buffer.data() + 1, buffer.data() + buffer.size());

  // Digits in place: the point moves to the end so that the digits run on without a gap.
  char* const point = std::find(buffer.data(), end, '.');
  const std::ptrdiff_t integerDigits = point - buffer.data();
  char* digitsEnd = end;
  if (point != end) digitsEnd = std::copy(point + 1, end, point);
  const std::ptrdiff_t available = digitsEnd - buffer.data();

  // Cut after n decimals, or earlier so that at most MaxSignificant digits stay.
  const std::ptrdiff_t digitCount = integerDigits + n;
  std::ptrdiff_t cut = digitCount;
  const char* const leading = std::find_if(buffer.data(), digitsEnd, [](char c) { return c != '0'; });
  const std::ptrdiff_t leadingIndex = leading - buffer.data();
  if (leading != digitsEnd && cut - leadingIndex > MaxSignificant) cut = leadingIndex + MaxSignificant;

  // Round at the cut, halves away from zero: only the first dropped digit decides.
  std::string digits(buffer.data(), static_cast<std::size_t>(std::min(cut, available)));
  digits.resize(static_cast<std::size_t>(digitCount), '0');
  if (cut < available && buffer[static_cast<std::size_t>(cut)] >= '5') {
    std::ptrdiff_t i = cut - 1;
    while (digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    ++digits[static_cast<std::size_t>(i)];  // the spare leading 0 stops the carry
  }

  const auto integerBegin = digits.find_first_not_of('0');
  const std::size_t integerEnd = static_cast<std::size_t>(integerDigits);
  std::string text = x < 0 ? "-" : "";
  if (integerBegin >= integerEnd) {
    text += '0';
  } else {
    text.append(digits, integerBegin, integerEnd - integerBegin);
  }
  text += '.';
  text.append(digits, integerEnd, std::string::npos);
  return text;
}

std::string TrimNumber(const std::string& text) {
  std::size_t begin = 0;
  while (text.size() - begin > 1 && text[begin] == ' ') ++begin;
  std::string trimmed = text.substr(begin);
  if (trimmed.find('.') == std::string::npos) return trimmed;
  while (!trimmed.empty() && trimmed.back() == '0') trimmed.pop_back();
  if (!trimmed.empty() && trimmed.back() == '.') trimmed.pop_back();
  return trimmed;
}

std::string FormatInductance(double henry, char& prefix) {
  prefix = ' ';
  if (!std::isfinite(henry)) return NonFiniteText(henry);

  // Prefix and scale: the four bands of the small units, then powers of 1000 upwards.
  int unit = PlainUnit;
  double s = henry;
  if (henry < 1e-6) {
    unit = 0;
    s = henry * 1000000000;
  } else if (henry < 0.001) {
    unit = 1;
    s = henry * 1000000;
  } else if (henry < 1) {
    unit = 2;
    s = henry * 1000;
  } else {
    int k = 0;
    while (PlainUnit + k < LargestPrefix && henry >= PrefixDivisors[k + 1]) ++k;
    unit = PlainUnit + k;
    if (k > 0) s = henry / PrefixDivisors[k];
  }

  std::string text = FormatFixed(s, 10);
  const std::size_t integerDigits = text.find('.');
  if (s >= 0 && integerDigits > 3) {
    // Rounded up to 1000 of this prefix, which is 1 of the next one.
    if (unit < LargestPrefix) {
      prefix = UnitPrefixes[unit + 1];
      return "1";
    }
    // Beyond the largest prefix: three significant digits, the rest of the integer part as zeros.
    prefix = UnitPrefixes[unit];
    text.resize(integerDigits);
    std::fill(text.begin() + 3, text.end(), '0');
    return text;
  }
  prefix = UnitPrefixes[unit];
  if (const std::size_t kept = KeptCharacters(s); kept < text.size()) text.resize(kept);
  return TrimNumber(text);
}

std::string FormatLength(double mm) { return FormatFixed(mm, 1); }

double ParseNumber(const std::string& text) {
  if (text.size() > MaxFixedFieldLength) return 0;
  if (std::count(text.begin(), text.end(), '.') > 1) return 0;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); })) return 0;
  double value = 0;
  return ReadFixed(text, value) ? value : 0;
}

static_assert(FieldCharacters == MaxFixedFieldLength);

std::string TidyFieldText(double value) {
  constexpr int Decimals = 10;
  std::string text = TrimNumber(FormatFixed(value, Decimals));
  if (text.size() > FieldCharacters && text.starts_with("0.")) text.erase(0, 1);
  if (text.size() > FieldCharacters) text = TrimNumber(text.substr(0, FieldCharacters));
  return text;
}

std::int32_t ParseCount(const std::string& text) {
  constexpr std::int64_t MaxCount = 2147483647;
  if (text.empty()) return 0;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > MaxCount) return 0;
  }
  return static_cast<std::int32_t>(value);
}
