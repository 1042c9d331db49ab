// The number texts' own conversions against the ones the build uses (the standard library's where
// it has them): the same texts for random doubles of every magnitude and decimals, and the same
// values for random field texts; the decimal texts' shortest form and reading likewise, and against
// texts known from to_chars and from_chars.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "decimal_text.h"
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

TEST(DecimalTextOwn, ShortestTexts) {
  const struct {
    double x;
    const char* text;
  } rows[] = {
      {0.5, "0.5"}, {20, "20"}, {1e-9, "1e-09"}, {1.787073921e-06, "1.787073921e-06"}, {100000, "1e+05"},
      {123456, "123456"}, {1e21, "1e+21"}, {0.0001, "1e-04"}, {0.001, "0.001"}, {0.1 + 0.2, "0.30000000000000004"},
      {123456789012345678.0, "123456789012345680"}, {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
      {9999999999, "9999999999"}, {-0.0, "-0"}, {0, "0"}, {-2.5, "-2.5"}, {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"},
      // A power of two, where the nearest shortest decimal lies on the narrow side and misses.
      {FromBits(0x0010000000000000), "2.2250738585072014e-308"}, {9007199254740992.0, "9007199254740992"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ShortestTextOwn(row.x), row.text);
    EXPECT_EQ(ShortestText(row.x), row.text);
  }
}

// Whether the C library's strtod reads a text as the build's conversion does. The own conversions
// trust strtod to round decimals of up to 17 digits correctly, as C asks of it and glibc and musl do;
// MinGW's reads some just below a power of two as the power itself, and own then follows it.
bool CReadsAsTheBuild(const std::string& text) {
  const std::string magnitude = text[0] == '-' ? text.substr(1) : text;
  double build = 0;
  bool outOfRange = false;
  return ReadDecimal(magnitude, build, outOfRange) && Bits(build) == Bits(std::strtod(magnitude.c_str(), nullptr));
}

// Every exponent, denormals, and the doubles next to powers of two and of ten; where the C library
// misreads a text, the two may differ.
TEST(DecimalTextOwn, ShortestAsTheBuildAndReadBack) {
  std::mt19937_64 random(Seed);
  const auto same = [](double x) {
    const std::string own = ShortestTextOwn(x), build = ShortestText(x);
    if (own != build && (!CReadsAsTheBuild(own) || !CReadsAsTheBuild(build))) return;
    ASSERT_EQ(own, build) << std::hexfloat << x;
    double back = 0;
    bool outOfRange = false;
    ASSERT_TRUE(ReadDecimalOwn(own[0] == '-' ? own.substr(1) : own, back, outOfRange)) << own;
    ASSERT_EQ(Bits(back), Bits(std::fabs(x))) << own;
  };
  for (int i = 0; i < Cases; ++i) {
    const double x = FromBits(random());
    if (std::isfinite(x)) same(x);
  }
  for (int e = -1074; e <= 1023; ++e)
    for (const double x : {std::ldexp(1.0, e), std::nextafter(std::ldexp(1.0, e), 0.0), std::nextafter(std::ldexp(1.0, e), HUGE_VAL)})
      if (std::isfinite(x)) same(x);
  for (int e = -320; e <= 308; ++e)
    for (const double x : {std::pow(10.0, e), std::nextafter(std::pow(10.0, e), 0.0), std::nextafter(std::pow(10.0, e), HUGE_VAL)})
      if (std::isfinite(x) && x > 0) same(x);
}

TEST(DecimalTextOwn, ReadsAsTheBuild) {
  const struct {
    const char* text;
    bool read, outOfRange;
  } rows[] = {
      {"20", true, false},      {".5", true, false},        {"5.", true, false},       {"1.5e-1", true, false},
      {"2.5E+2", true, false},  {"0e500", true, false},     {"1e-310", true, false},   {"4e-324", true, false},
      {"2e-324", false, true},  {"1e-400", false, true},    {"1e400", false, true},    {"1.7976931348623159e308", false, true},
      {"", false, false},       {".", false, false},        {"e5", false, false},      {"1e", false, false},
      {"1e+", false, false},    {"-1", false, false},       {"+1", false, false},      {" 1", false, false},
      {"1 ", false, false},     {"0x10", false, false},     {"inf", false, false},     {"nan", false, false},
      {"1,5", false, false},    {"1.2.3", false, false},
  };
  for (const auto& row : rows) {
    double own = -1, build = -1;
    bool ownRange = false, buildRange = false;
    EXPECT_EQ(ReadDecimalOwn(row.text, own, ownRange), row.read) << row.text;
    EXPECT_EQ(ownRange, row.outOfRange) << row.text;
    EXPECT_EQ(ReadDecimal(row.text, build, buildRange), row.read) << row.text;
    EXPECT_EQ(buildRange, row.outOfRange) << row.text;
    if (row.read) {
      EXPECT_EQ(Bits(own), Bits(build)) << row.text;
    }
  }
  // Random mantissas of up to 30 digits with a point and an exponent.
  std::mt19937_64 random(Seed);
  for (int i = 0; i < Cases; ++i) {
    std::string text;
    const int n = 1 + static_cast<int>(random() % 30), point = static_cast<int>(random() % 32);
    for (int k = 0; k < n; ++k) {
      if (k == point) text += '.';
      text += char('0' + random() % 10);
    }
    if (random() % 2) {
      text += 'e';
      text += std::to_string(static_cast<int>(random() % 700) - 350);
    }
    double own = -1, build = -1;
    bool ownRange = false, buildRange = false;
    ASSERT_EQ(ReadDecimalOwn(text, own, ownRange), ReadDecimal(text, build, buildRange)) << text;
    ASSERT_EQ(ownRange, buildRange) << text;
    if (!ownRange) {
      ASSERT_EQ(Bits(own), Bits(build)) << text;
    }
  }
}

}  // namespace

