#include "double_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if TURNWISE_HAVE_FLOAT_CHARCONV
#include <charconv>
#endif

namespace {

constexpr int MostDigits = 17;  // enough for any double to read back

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
  char digits[40];
  int precision = 1;
  for (; precision < MostDigits; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*e", precision - 1, x);
    if (std::strtod(digits, nullptr) == x) break;
  }
  std::snprintf(digits, sizeof digits, "%.*e", precision - 1, x);
  // The significant digits and the exponent of d.ddde+XX, then the shorter of the two forms.
  std::string text(digits);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string significant = text.substr(0, e);
  bool negative = false;
  if (significant[0] == '-') negative = true, significant.erase(0, 1);
  if (significant.size() > 1) significant.erase(1, 1);  // the point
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
  std::string out(negative ? "-" : "");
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
