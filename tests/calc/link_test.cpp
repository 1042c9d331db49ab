// turnwise-calc --link and the links it writes: the address for a calculation, the values a link
// cannot carry, and reading a fragment back, a hostile one refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_run.h"
#include "link.h"
#include "run.h"

namespace {

TEST(CalcLink, PrintsTheAddressOfTheCalculation) {
  struct Row {
    std::vector<std::string> args;
    const char* link;
  };
  const Row rows[] = {
      {{"--link", "inductance", "20", "10", "0.5", "20"}, "index.html#inductance&L=20&D=10&d=0.5&W=20\n"},
      {{"--link", "--base", "https://example.org/turnwise/", "windings", "20", "10", ".5", "10"},
       "https://example.org/turnwise/#windings&L=20&D=10&d=0.5&uH=10\n"},
      // The value as the field offers it again, whatever form it was given in.
      {{"--link", "--base=turnwise.html", "inductance", "0020.50", "1e1", ".123456789", "0"},
       "turnwise.html#inductance&L=20.5&D=10&d=.123456789&W=0\n"},
      {{"--link", "--inch", "windings", "1", "0.5", "0.02", "3.3"}, "index.html#windings&L=25.4&D=12.7&d=0.508&uH=3.3\n"},
      // The frequency as given, percent-encoded where a character needs it.
      {{"--freq", "7.1MHz", "--link", "inductance", "20", "10", "0.5", "20"},
       "index.html#inductance&L=20&D=10&d=0.5&W=20&f=7.1MHz\n"},
      {{"--link", "--freq=1e+6", "inductance", "20", "10", "0.5", "20"},
       "index.html#inductance&L=20&D=10&d=0.5&W=20&f=1e%2B6\n"},
  };
  for (const Row& row : rows) {
    const CalcOutcome o = RunCalcWith(row.args);
    EXPECT_EQ(o.status, ExitOk) << o.err;
    EXPECT_EQ(o.out, row.link);
    EXPECT_EQ(o.err, "");
  }
}

TEST(CalcLink, RefusesWhatALinkCannotCarry) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  const Row rows[] = {
      {"a length whose millimetres no field holds", {"--link", "--inch", "inductance", "0.3333", "10", "0.02", "20"},
       "L is 8.4658"},
      {"a gauge's diameter", {"--link", "--awg", "24", "inductance", "20", "10", "20"}, "d is 0.5105"},
      {"more digits than a field holds", {"--link", "windings", "20", "10", "0.5", "1.0000000001"}, "\xC2\xB5H is 1.0000000001"},
      {"the former", {"--link", "--former", "4", "inductance", "20", "10", "0.5", "20"}, "no --former"},
      {"--base alone", {"--base", "x.html", "inductance", "20", "10", "0.5", "20"}, "--base goes with --link"},
      {"--base with --csv", {"--csv", "--base", "x.html", "inductance"}, "--base goes with --link"},
      {"a base with a fragment", {"--link", "--base", "x.html#y", "inductance", "20", "10", "0.5", "20"}, "--base: "},
      {"a base with a blank", {"--link", "--base", "x y.html", "inductance", "20", "10", "0.5", "20"}, "--base: "},
      {"--link and --json", {"--link", "--json", "inductance", "20", "10", "0.5", "20"}, "exclude each other"},
      {"--link and --csv", {"--csv", "--link", "inductance"}, "exclude each other"},
      {"values turnwise-calc refuses", {"--link", "inductance", "9999999999", "10", ".000000001", "0"}, "L / d"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CalcOutcome o = RunCalcWith(row.args);
    EXPECT_EQ(o.status, ExitUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(row.says), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }
}

// A link read back gives the texts to type, and turnwise-calc on those texts answers exactly as on the
// values the link was made from.
TEST(CalcLink, ReadBackGivesTheSameCalculation) {
  const std::vector<std::vector<std::string>> calculations = {
      {"inductance", "20", "10", "0.5", "20"},      {"inductance", ".123456789", "9999999999", "0.001", "0"},
      {"windings", "20", "10", "0.5", "10"},        {"windings", "3", "20", "1", "3.1415926"},
      {"--freq", "455k", "inductance", "20", "10", "0.5", "20"},
  };
  for (const std::vector<std::string>& args : calculations) {
    std::vector<std::string> linkArgs = args;
    linkArgs.insert(linkArgs.begin(), "--link");
    const CalcOutcome made = RunCalcWith(linkArgs);
    ASSERT_EQ(made.status, ExitOk) << made.err;
    const std::string fragment = made.out.substr(made.out.find('#') + 1, made.out.size() - made.out.find('#') - 2);
    LinkCalculation link;
    std::string error;
    ASSERT_TRUE(ReadLinkFragment(fragment, link, error)) << fragment << ": " << error;
    std::vector<std::string> again = {"--json", link.command == CommandInductance ? "inductance" : "windings",
                                      link.L, link.D, link.d, link.fourth};
    if (!link.frequency.empty()) again.insert(again.begin(), {"--freq", link.frequency});
    std::vector<std::string> json = args;
    json.insert(json.begin(), "--json");
    EXPECT_EQ(RunCalcWith(again).out, RunCalcWith(json).out) << fragment;
  }
}

TEST(CalcLink, AFragmentIsReadWholeOrRefused) {
  LinkCalculation link;
  std::string error;
  ASSERT_TRUE(ReadLinkFragment("windings&uH=10&d=.5&D=10&L=20&f=7.1%4DHz", link, error)) << error;
  EXPECT_EQ(link.command, CommandWindings);
  EXPECT_EQ(link.L + " " + link.D + " " + link.d + " " + link.fourth + " " + link.frequency, "20 10 .5 10 7.1MHz");
  ASSERT_TRUE(ReadLinkFragment("inductance&L=9999999999&D=0&d=5.&W=2147483647", link, error)) << error;
  EXPECT_EQ(link.frequency, "");

  const struct {
    const char* name;
    std::string fragment;
  } refused[] = {
      {"empty", ""},
      {"no calculation", "about"},
      {"an unknown form", "capacitance&L=20&D=10&d=0.5&W=20"},
      {"a value missing", "inductance&L=20&D=10&d=0.5"},
      {"the other form's value", "inductance&L=20&D=10&d=0.5&uH=20"},
      {"a value twice", "inductance&L=20&L=21&D=10&d=0.5&W=20"},
      {"an unknown name", "inductance&L=20&D=10&d=0.5&W=20&x=1"},
      {"a name without a value", "inductance&L=20&D=10&d=0.5&W"},
      {"an empty value", "inductance&L=&D=10&d=0.5&W=20"},
      {"more than a field holds", "inductance&L=12345678901&D=10&d=0.5&W=20"},
      {"a field's length of zeros and more", "inductance&L=0000000000.5&D=10&d=0.5&W=20"},
      {"two points", "inductance&L=1.2.3&D=10&d=0.5&W=20"},
      {"a point alone", "inductance&L=.&D=10&d=0.5&W=20"},
      {"a sign", "inductance&L=-20&D=10&d=0.5&W=20"},
      {"an exponent", "inductance&L=2e1&D=10&d=0.5&W=20"},
      {"a comma", "inductance&L=20&D=10&d=0,5&W=20"},
      {"keys in braces", "inductance&L=20{Enter}{Esc}B&D=10&d=0.5&W=20"},
      {"a line break, encoded", "inductance&L=20%0D&D=10&d=0.5&W=20"},
      {"a broken percent sign", "inductance&L=20%2&D=10&d=0.5&W=20"},
      {"a point in the windings", "inductance&L=20&D=10&d=0.5&W=20.5"},
      {"windings beyond 32 bits", "inductance&L=20&D=10&d=0.5&W=2147483648"},
      {"a frequency turnwise-calc refuses", "inductance&L=20&D=10&d=0.5&W=20&f=0"},
      {"a frequency too long", "inductance&L=20&D=10&d=0.5&W=20&f=" + std::string(40, '1')},
      {"a fragment too long", "inductance&L=20&D=10&d=0.5&W=20&f=1M" + std::string(300, '&')},
      {"a zero byte", std::string("inductance&L=20\0&D=10&d=0.5&W=20", 32)},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    error.clear();
    EXPECT_FALSE(ReadLinkFragment(row.fragment, link, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_LE(error.size(), 200u) << error;
  }
}

}  // namespace
