// The values of a calculation given as numbers (the Python package's arrays) against the same
// values given as their shortest texts on the command line: the same values, the same refusals.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arguments.h"
#include "double_text.h"
#include "values.h"

namespace {

std::string Shortest(double x) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

// Both ways for one request; true when both took the values.
void ExpectAgree(const CalcRequest& request, const std::vector<double>& numbers) {
  std::vector<std::string> texts;
  for (const double x : numbers) texts.push_back(Shortest(x));
  std::string line;
  for (const std::string& t : texts) line += t + " ";
  SCOPED_TRACE(line + (request.inch ? "inch " : "") + (request.awg ? "awg" : ""));
  CoilValues fromText, fromNumbers;
  std::string textError, numberError;
  const bool text = ReadCoilValues(request, texts, DecimalPointOrComma, fromText, textError);
  const bool number = CoilValuesFromNumbers(request, numbers.data(), fromNumbers, numberError);
  ASSERT_EQ(number, text) << textError << " | " << numberError;
  EXPECT_EQ(numberError, textError);
  if (!text) return;
  for (const auto& [a, b] : {std::pair{fromText.L, fromNumbers.L}, {fromText.D, fromNumbers.D},
                             {fromText.d, fromNumbers.d}, {fromText.microhenry, fromNumbers.microhenry}}) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::signbit(a), std::signbit(b));
  }
  EXPECT_EQ(fromText.W, fromNumbers.W);
}

TEST(CalcValuesFromNumbers, AgreeWithTheirShortestTexts) {
  const std::vector<double> edges = {0, 1e-9, 9.999999999999999e-10, 5e-324, 0.5, 20, 9999999999, 9999999999.000002,
                                     1e10, 1e300, 2147483647, 2147483648, 7158278826, 7158278827, 393700787,
                                     393700788, 0.000001, 3e15};
  std::uint64_t state = 20261231;
  auto unit = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  auto pick = [&] {
    if (unit() < 0.4) return edges[static_cast<std::size_t>(unit() * static_cast<double>(edges.size()))];
    return std::exp(std::log(1e-10) + unit() * (std::log(2e10) - std::log(1e-10)));
  };
  for (int i = 0; i < 4000; ++i) {
    CalcRequest request;
    request.command = i % 2 == 0 ? CommandInductance : CommandWindings;
    request.inch = i % 7 == 0;
    request.awg = i % 5 == 0;
    request.awgMm = AwgDiameterMm(24);
    std::vector<double> numbers = {pick(), pick()};
    if (!request.awg) numbers.push_back(pick());
    numbers.push_back(request.command == CommandInductance ? std::floor(std::fmod(pick(), 2147483648.0)) : pick());
    ExpectAgree(request, numbers);
  }
}

}  // namespace

namespace {

// Whether the C library's strtod reads a text as the library's from_chars does. The own conversions
// trust strtod to round decimals of up to 17 digits correctly, as C asks of it and glibc and musl do;
// MinGW's reads some just below a binary power as the power itself, and the own text follows it there.
bool CReadsAsTheLibrary(const std::string& text) {
  double library = 0;
  return ReadDouble(text, library) && library == std::strtod(text.c_str(), nullptr);
}

// The browser build's own shortest texts and reading against the library's, on seeded doubles of
// every size and on the binary powers and their neighbours, where the shortest text is hardest.
TEST(CalcDoubleText, OwnConversionsAgreeWithTheLibrary) {
  std::uint64_t state = 20261232;
  std::vector<double> values = {0, 0.5, 20, 1e-6, 1e16, 1e21, 123456, 5e-324, 1.7976931348623157e308, 0.1, 1.0 / 3};
  for (int e = -1074; e < 1024; ++e)
    for (const double x : {std::ldexp(1.0, e), std::nextafter(std::ldexp(1.0, e), 0.0), std::nextafter(std::ldexp(1.0, e), HUGE_VAL)})
      if (std::isfinite(x)) values.push_back(x);
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    double x = 0;
    const std::uint64_t bits = state >> 1;  // positive finite or not
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
  }
  for (const double x : values) {
    const std::string library = ShortestText(x);
    const std::string own = ShortestTextOwn(x);
    double read = 0;
    ASSERT_TRUE(ReadDoubleOwn(own, read)) << own;
    ASSERT_EQ(read, x) << own;  // the own text reads back as the same double in any case
    if (own != library && (!CReadsAsTheLibrary(own) || !CReadsAsTheLibrary(library))) continue;
    EXPECT_EQ(own, library) << std::hexfloat << x;
  }
  // Binary powers whose shortest text lies above them, where printf's nearest rounding lies below and
  // misses: the far side's text, as to_chars writes it.
  for (const auto& [x, text] : {std::pair{std::ldexp(1.0, -1017), "7.120236347223045e-307"},
                                {std::ldexp(1.0, -791), "7.678447687145631e-239"},
                                {std::ldexp(1.0, -1022), "2.2250738585072014e-308"}})
    if (CReadsAsTheLibrary(text) && CReadsAsTheLibrary(ShortestTextOwn(x))) {
      EXPECT_EQ(ShortestTextOwn(x), text);
    }
  for (const char* text : {"1e-400", "1e400", "2.5E-2", "0.000000001", "5e-324"}) {
    double a = 0, b = 0;
    EXPECT_EQ(ReadDouble(text, a), ReadDoubleOwn(text, b)) << text;
    EXPECT_EQ(a, b) << text;
  }
}

}  // namespace
