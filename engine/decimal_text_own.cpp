// The decimal texts without the library's floating-point to_chars and from_chars: printf's and
// strtod's exact conversions (C99 asks both to round correctly; glibc's and musl's do), and the
// shortest text chosen as to_chars chooses it.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "decimal_text.h"

namespace {

constexpr int MostSignificantDigits = 17;  // enough for every double

struct Decimal {
  std::string digits;  // significant digits, the first not 0
  int exponent = 0;    // of the first digit
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal point of the C library's current locale, which printf writes and strtod reads.
std::string LocalePoint() {
  const std::lconv* conventions = std::localeconv();
  return conventions && conventions->decimal_point && *conventions->decimal_point ? conventions->decimal_point : ".";
}

// x (finite, above 0) to `count` significant digits, correctly rounded.
Decimal Rounded(double x, int count) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.*e", count - 1, x);
  Decimal d;
  const char* c = printed;
  for (; *c && *c != 'e'; ++c)
    if (IsDigit(*c)) d.digits += *c;
  if (*c == 'e') d.exponent = std::atoi(c + 1);
  return d;
}

// The next decimal of as many digits up (+1 in the last digit) or down (-1).
Decimal Step(Decimal d, int by) {
  int i = static_cast<int>(d.digits.size()) - 1;
  if (by > 0) {
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  } else {
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    --d.digits[i];  // the first digit is not 0
    if (d.digits[0] == '0') {
      d.digits.erase(d.digits.begin());
      d.digits += '9';
      --d.exponent;
    }
  }
  return d;
}

double Value(const Decimal& d) {
  const std::string text = d.digits.substr(0, 1) + LocalePoint() + d.digits.substr(1) + "e" + std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr);
}

// The fewest digits that read back as x; of two such, the nearer (printf's rounding).
Decimal Shortest(double x) {
  Decimal nearest;
  for (int count = 1; count <= MostSignificantDigits; ++count) {
    nearest = Rounded(x, count);
    const double back = Value(nearest);
    if (back == x) break;
    // The nearest misses when x lies at the narrow side of a power of two: the decimal on the other
    // side of x may still read back as x.
    const Decimal other = Step(nearest, back < x ? 1 : -1);
    if (Value(other) == x) return other;
  }
  while (nearest.digits.size() > 1 && nearest.digits.back() == '0') nearest.digits.pop_back();
  return nearest;
}

// A whole number whose shortest digits stop before its units is written with all its exact digits,
// as to_chars writes it (1008305853653302272, not ...2300): as long, and the double's very value.
std::string Fixed(const Decimal& d, double x) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= count - 1) {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.0f", x);
    return exact;
  }
  if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
  return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string Scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace

std::string ShortestTextOwn(double x) {
  const std::string sign = std::signbit(x) ? "-" : "";
  if (std::isnan(x)) return sign + "nan";
  if (std::isinf(x)) return sign + "inf";
  if (x == 0) return sign + "0";
  const Decimal d = Shortest(std::fabs(x));
  const std::string fixed = Fixed(d, std::fabs(x)), scientific = Scientific(d);
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDecimalNumber(const std::string& text) {
  std::size_t i = 0, digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

bool ReadDecimalOwn(const std::string& text, double& value, bool& outOfRange) {
  outOfRange = false;
  if (!IsDecimalNumber(text)) return false;
  // The mantissa's digits tell an underflow from a 0; the point becomes the locale's.
  bool nonzero = false, mantissa = true;
  std::string local;
  for (const char c : text) {
    if (c == 'e' || c == 'E') mantissa = false;
    if (mantissa && c >= '1' && c <= '9') nonzero = true;
    if (c == '.')
      local += LocalePoint();
    else
      local += c;
  }
  const double read = std::strtod(local.c_str(), nullptr);
  if (std::isinf(read) || (read == 0 && nonzero)) return outOfRange = true, false;
  value = read;
  return true;
}
