// The texts of turnwise-calc's quantities: each value rounded to its digits before its decimals and
// prefix are chosen, on both sides of every decade boundary and for every number of digits the
// output asks for (1 and 3: Q; 2: the reference's uncertainty; 4: every other quantity; 10: the
// frequency as given).
#include <gtest/gtest.h>

#include <string>

#include "quantity_text.h"

namespace {

// Just below and just above the value at which a decade's last digit rounds up into the next.
struct Boundary {
  int digits;
  double below;
  const char* belowText;
  double above;
  const char* aboveText;
};

TEST(QuantityText, SignificantDigitsAtEveryDecade) {
  const Boundary rows[] = {
      {1, 0.00094, "940\xC2\xB5", 0.00096, "960\xC2\xB5"},  // below 0.001: the SI text
      {1, 0.0094, "0.009", 0.0096, "0.01"},
      {1, 0.094, "0.09", 0.096, "0.1"},
      {1, 0.94, "0.9", 0.96, "1"},
      {1, 9.4, "9", 9.6, "10"},
      {1, 99.4, "99", 99.6, "100"},  // whole numbers keep every digit
      {1, 999.4, "999", 999.6, "1000"},
      {1, 9999.4, "9999", 9999.6, "10000"},
      {1, 99999.4, "99999", 99999.6, "100000"},
      {1, 999999.4, "999999", 999999.6, "1000000"},
      {1, 9999999.4, "9999999", 9999999.6, "10000000"},
      {1, 99999999.4, "99999999", 99999999.6, "100000000"},
      {1, 999999999.4, "999999999", 999999999.6, "1000000000"},
      {3, 0.0009994, "999\xC2\xB5", 0.0009996, "1.00m"},
      {3, 0.009994, "0.00999", 0.009996, "0.0100"},
      {3, 0.09994, "0.0999", 0.09996, "0.100"},
      {3, 0.9994, "0.999", 0.9996, "1.00"},
      {3, 9.994, "9.99", 9.996, "10.0"},
      {3, 99.94, "99.9", 99.96, "100"},
      {3, 999.4, "999", 999.6, "1000"},
      {3, 9999.4, "9999", 9999.6, "10000"},
      {3, 99999.4, "99999", 99999.6, "100000"},
      {3, 999999.4, "999999", 999999.6, "1000000"},
      {3, 9999999.4, "9999999", 9999999.6, "10000000"},
      {3, 99999999.4, "99999999", 99999999.6, "100000000"},
      {3, 999999999.4, "999999999", 999999999.6, "1000000000"},
      {4, 0.00099994, "999.9\xC2\xB5", 0.00099996, "1.000m"},
      {4, 0.0099994, "0.009999", 0.0099996, "0.01000"},
      {4, 0.099994, "0.09999", 0.099996, "0.1000"},
      {4, 0.99994, "0.9999", 0.99996, "1.000"},
      {4, 9.9994, "9.999", 9.9996, "10.00"},
      {4, 99.994, "99.99", 99.996, "100.0"},
      {4, 999.94, "999.9", 999.96, "1000"},
      {4, 9999.4, "9999", 9999.6, "10000"},
      {4, 99999.4, "99999", 99999.6, "100000"},
      {4, 999999.4, "999999", 999999.6, "1000000"},
      {4, 9999999.4, "9999999", 9999999.6, "10000000"},
      {4, 99999999.4, "99999999", 99999999.6, "100000000"},
      {4, 999999999.4, "999999999", 999999999.6, "1000000000"},
  };
  for (const Boundary& row : rows) {
    SCOPED_TRACE(std::to_string(row.digits) + " digits at " + row.aboveText);
    EXPECT_EQ(SignificantText(row.below, row.digits), row.belowText);
    EXPECT_EQ(SignificantText(row.above, row.digits), row.aboveText);
    EXPECT_EQ(SignificantText(-row.above, row.digits), std::string("-") + row.aboveText);
  }
}

TEST(QuantityText, PrefixedDigitsAtEveryDecadeOfEveryPrefix) {
  // In units of a prefix; the last row of each number of digits rounds up into the next prefix.
  const Boundary rows[] = {
      {2, 9.94, "9.9", 9.96, "10"},
      {2, 99.4, "99", 99.6, "100"},
      {2, 999.4, "999", 999.6, "1.0"},
      {4, 9.9994, "9.999", 9.9996, "10.00"},
      {4, 99.994, "99.99", 99.996, "100.0"},
      {4, 999.94, "999.9", 999.96, "1.000"},
      {10, 9.9999999994, "9.999999999", 9.9999999996, "10.00000000"},
      {10, 99.999999994, "99.99999999", 99.999999996, "100.0000000"},
      {10, 999.99999994, "999.9999999", 999.99999996, "1.000000000"},
  };
  const char* const prefixes[] = {"q", "r", "y", "z", "a", "f", "p", "n", "\xC2\xB5", "m", "",
                                  "k", "M", "G", "T", "P", "E", "Z", "Y", "R", "Q"};
  constexpr int Count = sizeof prefixes / sizeof prefixes[0];
  for (int p = 0; p < Count; ++p) {
    const double scale = std::stod("1e" + std::to_string(3 * (p - 10)));
    for (const Boundary& row : rows) {
      const bool intoNext = row.above > 999;
      SCOPED_TRACE(std::to_string(row.digits) + " digits at " + row.aboveText + prefixes[p]);
      EXPECT_EQ(SiText(row.below * scale, row.digits, "", "H"), std::string(row.belowText) + prefixes[p] + "H");
      // Rounded up to 1000 of the largest prefix: 1000 of it, with the digits asked for.
      const std::string above = !intoNext ? std::string(row.aboveText) + prefixes[p]
                                : p + 1 < Count ? std::string(row.aboveText) + prefixes[p + 1]
                                                : std::string(row.digits == 10 ? "1000.000000Q" : "1000Q");
      EXPECT_EQ(SiText(row.above * scale, row.digits, "", "H"), above + "H");
    }
    EXPECT_EQ(SiText(scale, 4, " ", "Hz"), std::string("1.000 ") + prefixes[p] + "Hz");
  }
}

TEST(QuantityText, EndsOfThePrefixes) {
  struct Row { double x; const char* text; };
  for (const Row& row : {Row{0, "0 H"}, Row{0.5e-30, "0.5000 qH"}, Row{0.99994e-30, "0.9999 qH"},
                         Row{0.99996e-30, "1.000 qH"}, Row{0.00004e-30, "<0.0001 qH"}, Row{1234.4e30, "1234 QH"},
                         Row{-9.9996, "-10.00 H"}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SiText(row.x, 4, " ", "H"), row.text);
  }
}

TEST(QuantityText, GivenValuesKeepTenDigits) {
  struct Row { double x; const char* text; };
  for (const Row& row : {Row{1, "1 Hz"}, Row{9.9999999994, "9.999999999 Hz"}, Row{9.9999999996, "10 Hz"},
                         Row{99.999999994, "99.99999999 Hz"}, Row{99.999999996, "100 Hz"},
                         Row{999.99999994, "999.9999999 Hz"}, Row{999.99999996, "1 kHz"}, Row{455e3, "455 kHz"},
                         Row{7.1e6, "7.1 MHz"}, Row{999999999.94, "999.9999999 MHz"}, Row{999999999.96, "1 GHz"},
                         Row{123456789012, "123.456789 GHz"}, Row{100e9, "100 GHz"}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(GivenText(row.x, "Hz"), row.text);
  }
}

}  // namespace
