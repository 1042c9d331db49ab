// turnwise-calc at the edges of the model's range: what lies beyond it is refused with the limit
// named, and whatever is accepted is written honestly in text, JSON and CSV (no inf, nan, null
// inductance, exponent or number longer than a prefix carries).
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "calc_run.h"
#include "run.h"

namespace {

using Outcome = CalcOutcome;

Outcome Calc(const std::vector<std::string>& args, const std::string& input = "") { return RunCalcWith(args, input); }

std::vector<std::string> Args(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  return args;
}

// What an honest answer never holds, whatever the values.
void ExpectHonest(const std::vector<std::string>& args) {
  const Outcome text = Calc(args);
  ASSERT_EQ(text.status, ExitOk) << text.err;
  // No value that is no number, and no exponent form of the C library's (words such as "resonance"
  // hold "nan"; the screen's own long lengths read 2.24e10mm).
  static const std::regex noNumber("\\b(inf|nan)\\b|[0-9.]e[+-][0-9]");
  EXPECT_FALSE(std::regex_search(text.out, noNumber)) << text.out;
  // Every inductance of a result line: a number a prefix carries, at most 12 characters (0.0000001234nH).
  static const std::regex longInductance("[0-9.]{13,}(n|\xC2\xB5|m|k|M|G|T|P|E|Z|Y|R|Q)?H");
  EXPECT_FALSE(std::regex_search(text.out, longInductance));
  // The reference the same way, four significant digits and a prefix (0.0001234nH).
  static const std::regex longReference("reference at (DC|RF) [0-9.]{10,}");
  EXPECT_FALSE(std::regex_search(text.out, longReference));
  // A capacitance or frequency of four digits or more before its point has a prefix too small.
  static const std::regex longFigure("(capacitance|resonance|below|at) [0-9]{4,}");
  EXPECT_FALSE(std::regex_search(text.out, longFigure)) << text.out;

  std::vector<std::string> json = args;
  json.insert(json.begin(), "--json");
  const Outcome object = Calc(json);
  ASSERT_EQ(object.status, ExitOk);
  for (const char* word : {"\"henry\":null", "\"length_mm\":null"})
    EXPECT_EQ(object.out.find(word), std::string::npos) << word;
  static const std::regex jsonNoNumber(":(-?inf|nan)\\b");
  EXPECT_FALSE(std::regex_search(object.out, jsonNoNumber)) << object.out;
}

TEST(CalcLimits, BeyondTheModelRefusedWithTheLimitNamed) {
  struct Row {
    const char* args;
    const char* limit;  // part of the one line on stderr
  };
  const Row rows[] = {
      // Values the model's searches are not exact on, and that overflow its formulas.
      {"inductance 1e308 10 0.5 20", "L: \"1e308\" is above 9999999999 mm"},
      {"windings 20 1e308 0.5 1", "D: \"1e308\" is above 9999999999 mm"},
      {"inductance 20 1e200 0.5 20", "D: \"1e200\" is above 9999999999 mm"},
      {"inductance 20 1e30 0.5 20", "D: \"1e30\" is above 9999999999 mm"},
      {"inductance 9999999999.001 10 0.5 20", "is above 9999999999 mm, the largest value the model takes"},
      {"windings 20 10 0.5 1e10", "\xC2\xB5H: \"1e10\" is above 9999999999 \xC2\xB5H"},
      {"windings 20 10 1e-300 1", "d: \"1e-300\" is below 0.000000001 mm, the smallest value above 0"},
      {"inductance 20 10 9e-10 20", "d: \"9e-10\" is below 0.000000001 mm"},
      {"windings 20 10 0.5 1e-10", "\xC2\xB5H: \"1e-10\" is below 0.000000001 \xC2\xB5H"},
      {"--inch inductance 393700788 1 0.1 3", "L: \"393700788\" inches is above 9999999999 mm"},
      // Counts beyond 32 bits, which the engine could only answer with "no coil at all".
      {"inductance 2e9 10 0.5 0", "L / d = 4000000000: the close-wound count is above 2147483647"},
      {"inductance 2147483648 10 1 0", "L / d = 2147483648: the close-wound count is above 2147483647"},
      {"inductance 2147483648 10 1 0", "L / d = 2147483648: the close-wound count"},
      {"inductance 2147483648 10 1 2147483648", "W: the windings \"2147483648\" are not a whole number from 0 to 2147483647"},
      {"windings 2147483647 10 1 1", "L / d = 2147483647: the windings on L are searched up to L / d + 1"},
      {"windings 2147483647 0 1 0", "L / d = 2147483647"},  // even when nothing is wanted
      {"windings 20 7158278827 1 1", "0.3 D / d = 2147483648: the fewest windings start"},
      {"windings 0 9999999999 0.000001 1", "0.3 D / d = 3e+15: the fewest windings start"},
      // The coil at its frequency: where copper's skin effect is classical, and formers in use.
      {"--freq 1e300 inductance 20 20 1 20", "--freq: the frequency \"1e300\" is above 100 GHz"},
      {"--freq 100.000001G inductance 20 20 1 20", "is above 100 GHz"},
      {"--freq 0.999999 inductance 20 20 1 20", "--freq: the frequency \"0.999999\" is below 1 Hz"},
      {"--freq 1e-300 inductance 20 20 1 20", "is below 1 Hz"},
      {"--former 1e300 inductance 20 20 1 20", "--former: the former's permittivity \"1e300\" is above 10"},
      {"--former 10.000001 inductance 20 20 1 20", "is above 10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    const Outcome o = Calc(Args(row.args));
    EXPECT_EQ(o.status, ExitUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.err.starts_with("turnwise-calc: ")) << o.err;
    EXPECT_NE(o.err.find(row.limit), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }
}

TEST(CalcLimits, AtTheLimitsAcceptedAndHonest) {
  for (const char* args : {
           "inductance 9999999999 10 1 2147483647",
           "inductance 2147483647 10 1 0",             // the largest close-wound count
           "inductance 2147483648 10 1 2147483647",    // the largest count, fitting
           "inductance 9999999999 10 0.000000001 5",   // L / d far beyond 32 bits, but W fits
           "inductance 1 9999999999 0.000000001 1",
           "inductance 20 9999999999 0.5 20",
           "windings 2147483646 10 1 1",               // L / d + 1 is the largest count
           "windings 20 7158278826 1 1",               // 0.3 D / d just below 2^31
           "windings 2147483646 7158278826 1 9999999999",
           "windings 0 9999999999 9999999999 9999999999",
           "windings 9999999999 9999999999 9999999999 0.000000001",
           "windings 0.000000001 0.000000001 0.000000001 0.000000001",
           "windings 20 10 0.5 9999999999",            // the fewest windings stop at the largest count
           "--inch inductance 393700787 1 0.1 3",
           "--freq 1 --former 10 windings 9999999999 9999999999 9999999999 9999999999",
           "--freq 100G --former 10 inductance 9999999999 9999999999 0.000000001 2147483647",
           "--freq 100G windings 0.000000001 0.000000001 0.000000001 0.000000001",
           "--freq 1 inductance 0.000000001 9999999999 0.000000001 1",
           "--freq 1 --former 10 inductance 20 20 1 20",
           "--freq 100G inductance 0.01 0.01 0.001 5",
       }) {
    SCOPED_TRACE(args);
    ExpectHonest(Args(args));
  }
}

// Seeded values spread over the whole range, on a logarithmic scale: every answer is honest, every
// refusal names a limit.
TEST(CalcLimits, SeededValuesHonestOrRefused) {
  std::uint64_t state = 20261225;
  auto unit = [&] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  auto value = [&] {
    if (unit() < 0.05) return std::string("0");
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", std::exp(std::log(1e-9) + unit() * (std::log(9999999999.0) - std::log(1e-9))));
    return std::string(text);
  };
  int accepted = 0;
  for (int i = 0; i < 300; ++i) {
    const bool inductance = i % 2 == 0;
    std::vector<std::string> args = {inductance ? "inductance" : "windings", value(), value(), value()};
    args.push_back(inductance ? std::to_string(static_cast<std::int32_t>(std::exp(unit() * std::log(2147483647.0))))
                              : value());
    std::string line;
    for (const std::string& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const Outcome o = Calc(args);
    if (o.status == ExitUsage) {
      EXPECT_NE(o.err.find("2147483647"), std::string::npos) << o.err;  // values are in range: only counts
      continue;
    }
    ++accepted;
    ExpectHonest(args);
  }
  EXPECT_GT(accepted, 100);
}

TEST(CalcLimits, CsvRowBeyondTheLimitsIsABadRow) {
  const Outcome o = Calc({"--csv", "inductance"}, "L,D,d,W\n20,10,0.5,20\n1e308,10,0.5,20\n2e9,10,0.5,0\n20,10,.5,20\n");
  EXPECT_EQ(o.status, ExitBadRows);
  EXPECT_EQ(o.err,
            "turnwise-calc: row 3: L: \"1e308\" is above 9999999999 mm, the largest value the model takes\n"
            "turnwise-calc: row 4: L / d = 4000000000: the close-wound count is above 2147483647, the most windings "
            "the model counts\n");
  std::istringstream rows(o.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << o.out;
  EXPECT_TRUE(lines[1].starts_with("2,20,10,0.5,20,1.78\xC2\xB5H,"));
  // A bad row: its number, the reason in the error column, every other cell empty.
  const std::vector<std::string> header = SplitCsvLine(lines[0]);
  const std::size_t errorAt = std::size_t(std::find(header.begin(), header.end(), "error") - header.begin());
  ASSERT_LT(errorAt, header.size());
  const auto expectBadRow = [&](const std::string& line, const std::string& row, const std::string& reasonStart) {
    const std::vector<std::string> cells = SplitCsvLine(line);
    ASSERT_EQ(cells.size(), header.size()) << line;
    EXPECT_EQ(cells[0], row);
    EXPECT_TRUE(cells[errorAt].starts_with(reasonStart)) << cells[errorAt];
    for (std::size_t i = 1; i < cells.size(); ++i)
      if (i != errorAt) {
        EXPECT_EQ(cells[i], "") << header[i];
      }
  };
  expectBadRow(lines[2], "3", "L: \"1e308\" is above 9999999999 mm, the largest value the model takes");
  expectBadRow(lines[3], "4", "L / d = 4000000000: the close-wound count");
  EXPECT_TRUE(lines[4].starts_with("5,20,10,0.5,20,1.78\xC2\xB5H,"));
}

}  // namespace
