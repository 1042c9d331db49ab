#include "fuzz_input.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Values at which arithmetic or the model's boundaries change behaviour.
constexpr double SpecialValues[] = {
    0.0,  -0.0, 1.0,    -1.0,   0.5,    2.0,   0.3,  4.0,      0.1,          1e-9,
    1e-6, 1e-3, 10.0,   20.0,   100.0,  FieldMaximum, 2147483647.0, 2147483648.0, 4294967296.0,
    9007199254740992.0, 1e38,   -1e38,  1e300, -1e300, DBL_MAX, -DBL_MAX,   DBL_MIN,
    -DBL_MIN, 4.9406564584124654e-324, -4.9406564584124654e-324, DBL_EPSILON, Inf, -Inf, NaN,
};

// Digits weighted above the point so that ordinary field texts come up often.
constexpr char FieldAlphabet[] = "0123456789012345.";

}  // namespace

std::uint8_t TakeByte(FuzzInput& in) { return in.pos < in.size ? in.data[in.pos++] : 0; }

std::uint64_t TakeBits(FuzzInput& in, int n) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= std::uint64_t{TakeByte(in)} << (8 * i);
  return v;
}

bool IsFieldValue(double x) { return x == 0 || (x >= FieldMinimum && x <= FieldMaximum); }

double TakeFieldValue(FuzzInput& in) {
  const std::string text = TakeFieldText(in, FieldAlphabet, 10);
  std::string digits = "0" + text;  // "0." and "0.5" read like the field's "." and ".5"
  return std::strtod(digits.c_str(), nullptr);
}

double TakeDouble(FuzzInput& in) {
  const std::uint8_t tag = TakeByte(in);
  if (tag < 80) return SpecialValues[tag % std::size(SpecialValues)];
  if (tag < 176) return TakeFieldValue(in);
  const std::uint64_t bits = TakeBits(in, 8);
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

std::int32_t TakeCount(FuzzInput& in) {
  const std::uint8_t tag = TakeByte(in);
  if (tag < 96) return static_cast<std::int32_t>(tag % 48) - 2;  // -2 .. 45: where the model's cases sit
  if (tag < 128) {
    constexpr std::int32_t edges[] = {INT32_MIN, INT32_MIN + 1, -65536, 65535, 65536, 1 << 20, INT32_MAX - 1, INT32_MAX};
    return edges[tag % std::size(edges)];
  }
  if (tag < 192) return static_cast<std::int32_t>(TakeBits(in, 2));  // 0 .. 65535, the windings row
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(TakeBits(in, 4)));
}

std::string TakeFieldText(FuzzInput& in, const char* alphabet, std::size_t maxLength) {
  const std::size_t n = std::strlen(alphabet);
  const std::size_t length = TakeByte(in) % (maxLength + 1);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += alphabet[TakeByte(in) % n];
  return text;
}

std::string TakeBytes(FuzzInput& in, std::size_t maxLength) {
  const std::size_t length = std::min(in.size - std::min(in.pos, in.size), maxLength);
  std::string text(reinterpret_cast<const char*>(in.data + std::min(in.pos, in.size)), length);
  in.pos += length;
  return text;
}
