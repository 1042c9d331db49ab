// The number texts' own conversions against the ones the build uses (the standard library's where
// it has them): the same texts for random doubles of every magnitude and decimals, and the same
// values for random field texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "fixed_text.h"

namespace {

constexpr std::uint64_t Seed = 20261223;
constexpr int Cases = 40000;

// The bits of a double and back (emscripten's library has no std::bit_cast).
std::uint64_t Bits(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
double FromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

std::string Written(char* (*write)(double, int, char*, char*), double magnitude, int decimals) {
  std::array<char, FixedExpansionSize> buffer;
  return std::string(buffer.data(), write(magnitude, decimals, buffer.data(), buffer.data() + buffer.size()));
}

TEST(FixedTextOwn, WritesEveryMagnitudeAsTheBuild) {
  std::mt19937_64 random(Seed);
  std::uniform_int_distribution<int> decimals(0, 100);
  for (int i = 0; i < Cases; ++i) {
    const double x = std::fabs(FromBits(random()));  // every exponent, denormals
    if (!std::isfinite(x)) continue;
    const int n = i % 4 == 0 ? 10 : decimals(random);
    ASSERT_EQ(Written(WriteFixedOwn, x, n), Written(WriteFixed, x, n)) << std::hexfloat << x << " with " << n;
  }
}

TEST(FixedTextOwn, ReadsFieldTextsAsTheBuild) {
  std::mt19937_64 random(Seed);
  std::uniform_int_distribution<int> length(0, 10), digit(0, 9);
  for (int i = 0; i < Cases; ++i) {
    std::string text;
    const int n = length(random);
    const int point = length(random);  // beyond the text: no point
    for (int k = 0; k < n; ++k) text += k == point ? '.' : char('0' + digit(random));
    double own = -1, build = -1;
    const bool ownRead = ReadFixedOwn(text, own), buildRead = ReadFixed(text, build);
    ASSERT_EQ(ownRead, buildRead) << text;
    if (ownRead) {
      ASSERT_EQ(Bits(own), Bits(build)) << text;
    }
  }
}

}  // namespace
