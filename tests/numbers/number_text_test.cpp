// Number texts: fixed point, trimming, inductances with their prefix, lengths, and reading fields back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "number_text.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(FormatFixed, RoundsTheExactValue) {
  struct Row {
    double x;
    int n;
    const char* text;
  };
  const Row rows[] = {
      {0, 10, "0.0000000000"},
      {12.3, 10, "12.3000000000"},
      {1.787073921, 10, "1.7870739210"},
      {1234567.891234, 10, "1234567.8912000000"},  // 11 significant digits, later positions 0
      {6e-11, 10, "0.0000000001"},
      {4e-11, 10, "0.0000000000"},
      {99.999999999996, 10, "100.0000000000"},  // rounded at 11 digits, carried into a new one
      {12.25, 1, "12.3"},                        // exactly halfway: away from zero
      {7.96, 1, "8.0"},
      {0.04, 1, "0.0"},
      {-12.25, 1, "-12.3"},
      {0.35, 1, "0.3"},   // the double lies below 0.35
      {0.45, 1, "0.5"},   // the double lies above 0.45
      {5e-11, 10, "0.0000000001"},  // the double lies above 5e-11
      {1.0000000000005, 10, "1.0000000000"},
      {123456789012.5, 1, "123456789010.0"},  // the cut falls into the integer part
      {-0.0, 10, "0.0000000000"},
      {-4e-11, 10, "-0.0000000000"},  // a negative value keeps its sign
      {5e-324, 10, "0.0000000000"},
      {1e37, 10, "10000000000000000000000000000000000000.0000000000"},
      {-9.99e37, 10, "-99900000000000000000000000000000000000.0000000000"},  // 50 characters
      {2.5, 0, "3."},
      {2.5, -4, "3."},  // fewer than 0 decimals count as 0
      {NaN, 10, "nan"},
      {Inf, 10, "inf"},
      {-Inf, 1, "-inf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << " with " << row.n);
    EXPECT_EQ(FormatFixed(row.x, row.n), row.text);
  }
}

TEST(FormatFixed, LongestTextsStayBounded) {
  // Just below 1e38 the 11 digits round up to 1e38 itself: 39 integer digits, point, 10 decimals.
  EXPECT_EQ(FormatFixed(9.999999999999999e37, 10).size(), 50u);
  EXPECT_EQ(FormatFixed(-9.9999999999e37, 10).size(), 50u);
  // The one way past 50: a minus sign before the 39 digits of a value rounded up to 1e38.
  // The value stays correctly rounded rather than cut to fit.
  EXPECT_EQ(FormatFixed(-9.999999999999999e37, 10), "-100000000000000000000000000000000000000.0000000000");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 10).substr(0, 13), "1797693134900");
  EXPECT_EQ(FormatFixed(1.5, std::numeric_limits<int>::max()).size(), 102u);
}

TEST(TrimNumber, DropsBlanksAndTrailingZeros) {
  struct Row {
    const char* text;
    const char* trimmed;
  };
  const Row rows[] = {
      {"  12.300", "12.3"}, {"1.000", "1"}, {"120.", "120"},  {"10.50", "10.5"},
      {"0.0000000000", "0"}, {"100", "100"}, {"", ""},        {" ", " "},
      {"   ", " "},          {".", ""},     {"1000.0", "1000"}, {"0.05", "0.05"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TrimNumber(row.text), row.trimmed);
  }
}

struct InductanceRow {
  double henry;
  char prefix;
  const char* text;
};

void CheckInductances(const InductanceRow* begin, const InductanceRow* end) {
  for (const InductanceRow* row = begin; row != end; ++row) {
    SCOPED_TRACE(testing::Message() << row->henry << " H");
    char prefix = 'x';
    EXPECT_EQ(FormatInductance(row->henry, prefix), row->text);
    EXPECT_EQ(prefix, row->prefix);
  }
}

TEST(FormatInductance, BandsAndCuts) {
  const InductanceRow rows[] = {
      {0.0000123, MicroSign, "12.3"},
      {1.787073921e-6, MicroSign, "1.78"},
      {1, ' ', "1"},
      {0.001, 'm', "1"},
      {0.5, 'm', "500"},
      {0.0001, MicroSign, "100"},
      {0.000025, MicroSign, "25"},
      {999.96e-6, MicroSign, "999"},
      {12.5, ' ', "12.5"},
      {8.124285714e-7, 'n', "812"},
      {4.7e-8, 'n', "47"},
      {1.5e-10, 'n', "0.15"},
      {1.234e-10, 'n', "0.123"},
      {5.678e-11, 'n', "0.056"},
      {2.345e-12, 'n', "0.0023"},
      {5e-13, 'n', "0.0005"},
      {0, 'n', "0"},
      {1e-6, MicroSign, "1"},
      {999.99, ' ', "999"},
      {-4.7e-8, 'n', "-47"},  // negative values fall into the nano band
  };
  CheckInductances(std::begin(rows), std::end(rows));
}

// From 1000 H up, and where the rounding reaches 1000 of a prefix, the next prefix shows the magnitude.
TEST(FormatInductance, LargeAndRoundedUpValuesTakeTheNextPrefix) {
  const InductanceRow rows[] = {
      {1234.5, 'k', "1.23"},
      {1000, 'k', "1"},
      {999999, 'k', "999"},
      {2.5e6, 'M', "2.5"},
      {4.56e9, 'G', "4.56"},
      {7e12, 'T', "7"},
      {1e15, 'P', "1"},
      {3e18, 'E', "3"},
      {3e21, 'Z', "3"},
      {3e24, 'Y', "3"},
      {3e27, 'R', "3"},
      {3e30, 'Q', "3"},
      {999.9999999996e-6, 'm', "1"},
      {999.9999999996e-9, MicroSign, "1"},
      {999.9999999996e-3, ' ', "1"},
      {999.9999999996, 'k', "1"},
      // Beyond the largest prefix: three significant digits, then zeros.
      {1.2345e33, 'Q', "1230"},
      {9.9999e37, 'Q', "99900000"},
      {Inf, ' ', "inf"},
      {-Inf, ' ', "-inf"},
      {NaN, ' ', "nan"},
  };
  CheckInductances(std::begin(rows), std::end(rows));
}

TEST(FormatLength, OneDecimalUntrimmed) {
  EXPECT_EQ(FormatLength(12), "12.0");
  EXPECT_EQ(FormatLength(0.25), "0.3");
  EXPECT_EQ(FormatLength(9.95), "9.9");  // the double lies below 9.95
}

TEST(ParseNumber, FieldTexts) {
  struct Row {
    const char* text;
    double value;
  };
  const Row rows[] = {
      {"", 0},           {".", 0},          {"0", 0},          {".5", 0.5},
      {"5.", 5},         {"0012.50", 12.5}, {"0.1", 0.1},      {"9999999999", 9999999999.0},
      {"2.675", 2.675},  {".000000001", 1e-9},
      // The nearest double, as the compiler reads the same literal: many decimals, many digits.
      {".123456789", .123456789},   {"0.30000001", 0.30000001}, {"8.90625001", 8.90625001},
      {"4503599.63", 4503599.63},   {"1.00000005", 1.00000005}, {"999999.999", 999999.999},
      // Not digits with at most one point, or longer than a field: 0.
      {"1.2.3", 0},      {"12a", 0},        {"-5", 0},         {"+5", 0},
      {"1e5", 0},        {" 5", 0},         {"5 ", 0},         {"inf", 0},
      {"nan", 0},        {"0x10", 0},       {"\xE6", 0},       {"99999999999", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseNumber(row.text), row.value);
  }
  EXPECT_EQ(ParseNumber(std::string("5\0", 2)), 0);
}

// What a field stores, it shows back as the same text (FormatFixed with 10 decimals, trimmed).
TEST(ParseNumber, FieldTextsSurviveTheRoundTrip) {
  for (const char* text : {"0.1", "12.5", "123456.789", "9999999999", "0.00000001", "1.78707392", "12345.6789",
                           "0.3", "7.96"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TrimNumber(FormatFixed(ParseNumber(text), 10)), text);
  }
}

// The bits of a double (emscripten's library has no std::bit_cast).
std::uint64_t Bits(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// What a field stores, it offers back in at most FieldCharacters as a text that reads as the same
// value: every length and place of the point, digits drawn from a fixed seed, and the edges.
TEST(TidyFieldText, EveryFieldValueReadsBackTheSame) {
  const struct {
    const char* text;
    const char* tidy;
  } rows[] = {{"", "0"}, {".5", "0.5"}, {"0012.50", "12.5"}, {".123456789", ".123456789"},
              {"9999999999", "9999999999"}, {".000000001", ".000000001"}, {"12345678.9", "12345678.9"}};
  for (const auto& row : rows) EXPECT_EQ(TidyFieldText(ParseNumber(row.text)), row.tidy) << row.text;
  std::mt19937 draw(29);
  std::uniform_int_distribution<int> digit(0, 9);
  for (std::size_t length = 1; length <= FieldCharacters; ++length)
    for (std::size_t point = 0; point <= length; ++point)  // point == length: no point
      for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += i == point ? '.' : char('0' + digit(draw));
        const double value = ParseNumber(text);
        const std::string tidy = TidyFieldText(value);
        ASSERT_LE(tidy.size(), FieldCharacters) << text;
        ASSERT_EQ(Bits(ParseNumber(tidy)), Bits(value)) << text << " -> " << tidy;
      }
}

TEST(ParseCount, DigitsUpToInt32Max) {
  struct Row {
    const char* text;
    std::int32_t count;
  };
  const Row rows[] = {
      {"2147483647", 2147483647}, {"2147483648", 0}, {"9999999999", 0}, {"", 0},
      {"0", 0},                   {"20", 20},        {"0007", 7},       {"12.0", 0},
      {"-1", 0},                  {" 1", 0},         {"99999999999999999999", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseCount(row.text), row.count);
  }
}

}  // namespace
