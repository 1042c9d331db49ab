#include "double_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#if TURNWISE_HAVE_FLOAT_CHARCONV
#include <charconv>
#endif

namespace {

constexpr int MostDigits = 17;  // enough for any double to read back

// Significant digits (the first not 0) and the power of ten of the first.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// x (finite, above 0) to `count` significant digits, as printf rounds it.
Decimal Rounded(double x, int count) {
  char printed[40];
  std::snprintf(printed, sizeof printed, "%.*e", count - 1, x);
  Decimal d;
  const char* c = printed;
  for (; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') d.digits += *c;
  if (*c == 'e') d.exponent = std::atoi(c + 1);
  return d;
}

// The decimal of as many digits one unit in the last digit up (by 1) or down (by -1).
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

// The double strtod reads the decimal as (printf's decimal point is the locale's, and so is strtod's).
double Read(const Decimal& d) {
  char text[48];
  std::snprintf(text, sizeof text, "%c.%se%d", d.digits[0], d.digits.c_str() + 1, d.exponent);
  char* point = text + 1;
  const std::lconv* conventions = std::localeconv();
  if (conventions && conventions->decimal_point && conventions->decimal_point[0]) *point = conventions->decimal_point[0];
  return std::strtod(text, nullptr);
}

// The fewest digits that read back as x, the nearer of two such: printf's rounding, or where x lies
// on a binary power, whose lower neighbour is nearer than its upper, the decimal on the other side.
Decimal Shortest(double x) {
  Decimal nearest;
  for (int count = 1; count <= MostDigits; ++count) {
    nearest = Rounded(x, count);
    const double back = Read(nearest);
    if (back == x) break;
    const Decimal other = Step(nearest, back < x ? 1 : -1);
    if (Read(other) == x) return other;
  }
  while (nearest.digits.size() > 1 && nearest.digits.back() == '0') nearest.digits.pop_back();
  return nearest;
}

}  // namespace

#if TURNWISE_HAVE_FLOAT_CHARCONV

std::string ShortestText(double x) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

bool ReadDouble(const std::string& text, double& value) {
  double parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

#else

std::string ShortestText(double x) { return ShortestTextOwn(x); }
bool ReadDouble(const std::string& text, double& value) { return ReadDoubleOwn(text, value); }

#endif

std::string ShortestTextOwn(double x) {
  const Decimal d = Shortest(std::fabs(x));
  const std::string& significant = d.digits;
  const int exponent = d.exponent;
  const int count = static_cast<int>(significant.size());
  std::string fixed;
  if (exponent >= count - 1) {  // a whole number: its exact digits, as to_chars writes them
    char whole[320];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(x));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed.append(significant, 0, static_cast<std::size_t>(exponent + 1)).append(1, '.');
    fixed.append(significant, static_cast<std::size_t>(exponent + 1));
  } else {
    fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(significant);
  }
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string scientific(significant, 0, 1);
  if (count > 1) scientific.append(1, '.').append(significant, 1);
  scientific.append(power);
  std::string out(std::signbit(x) ? "-" : "");
  return out.append(scientific.size() < fixed.size() ? scientific : fixed);
}

bool ReadDoubleOwn(const std::string& text, double& value) {
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  // strtod reports a subnormal result as a range error too; only 0 and infinity lie beyond.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return false;
  value = parsed;
  return true;
}
