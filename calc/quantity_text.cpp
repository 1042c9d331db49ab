#include "quantity_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The SI prefixes by powers of 1000, quecto (10^-30) to quetta (10^30); [10] is none.
constexpr const char* Prefixes[] = {"q", "r", "y", "z", "a", "f", "p", "n", "\xC2\xB5", "m", "",
                                    "k", "M", "G", "T", "P", "E", "Z", "Y", "R", "Q"};
constexpr int PrefixCount = sizeof Prefixes / sizeof Prefixes[0];
// 1000^(i - Unprefixed), each the double nearest to its power of ten.
constexpr double Scales[PrefixCount] = {1e-30, 1e-27, 1e-24, 1e-21, 1e-18, 1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1,
                                        1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30};
constexpr int SmallestDecimals = 4;  // below the smallest prefix: four decimals of it, then a bound
constexpr int MostDecimals = 12;     // ten significant digits of 0.001, the smallest fixed-point value
constexpr int GivenDigits = 10;

// The power of ten of y's first digit once y (positive, finite) is rounded to `digits` significant
// digits, as the C library rounds the exact double: 9.9996 with 4 digits is 10.00, power 1.
int RoundedPower(double y, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, y);
  return std::atoi(std::strchr(text, 'e') + 1);
}

// y with `digits` significant digits in fixed point, its decimals chosen after rounding; whole
// numbers keep every digit.
std::string FixedDigits(double y, int digits) {
  const int decimals = std::clamp(digits - 1 - RoundedPower(y, digits), 0, MostDecimals);
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, y);
  return text;
}

bool RoundsToThousand(const std::string& text) { return text.size() >= 4 && text.compare(0, 4, "1000") == 0; }

// The prefix of x (positive, finite): the largest whose scale x reaches.
int PrefixIndex(double x) {
  int i = PrefixCount - 1;
  while (i > 0 && x < Scales[i]) --i;
  return i;
}

}  // namespace

std::string SiText(double x, int digits, const std::string& space, const std::string& unit) {
  if (std::isnan(x)) return "no number";
  if (x < 0) {
    std::string text = "-";
    text += SiText(-x, digits, space, unit);
    return text;
  }
  if (x == 0) return "0" + space + unit;
  const int i = PrefixIndex(x);
  const double y = x / Scales[i];
  char text[400];
  if (y < 1) {  // below the smallest prefix: four decimals of it, 1 of it when they round up to it
    std::snprintf(text, sizeof text, "%.*f", SmallestDecimals, y);
    const bool zero = std::string(text).find_first_not_of("0.") == std::string::npos;
    const std::string shown = text[0] == '0' ? (zero ? "<0.0001" : std::string(text)) : FixedDigits(1, digits);
    return shown + space + Prefixes[i] + unit;
  }
  if (y >= 1000) {  // beyond the largest prefix: every whole digit of it
    std::snprintf(text, sizeof text, "%.0f", y);
    return std::string(text) + space + Prefixes[i] + unit;
  }
  const std::string digitsText = FixedDigits(y, digits);
  if (RoundsToThousand(digitsText) && i + 1 < PrefixCount)
    return FixedDigits(1, digits) + space + Prefixes[i + 1] + unit;
  return digitsText + space + Prefixes[i] + unit;
}

std::string SignificantText(double x, int digits) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 0.001 && magnitude < 1e9)) return SiText(x, digits, "", "");
  std::string text = x < 0 ? "-" : "";
  text += FixedDigits(magnitude, digits);
  return text;
}

std::string GivenText(double x, const std::string& unit) {
  const int i = PrefixIndex(x);
  const double y = x / Scales[i];
  char text[400];
  std::snprintf(text, sizeof text, "%.*g", GivenDigits, y);
  const std::string digits = text;
  if (digits.find('e') != std::string::npos) return SiText(x, GivenDigits, " ", unit);
  if (y < 1000 && RoundsToThousand(digits) && i + 1 < PrefixCount) return std::string("1 ") + Prefixes[i + 1] + unit;
  return digits + " " + Prefixes[i] + unit;
}
