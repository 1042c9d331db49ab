// What turnwise-calc reads: CSV as spreadsheets write it (separators, byte-order mark, headers after
// blank lines), read errors, and the command line's options with the messages for what is wrong.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "batch.h"
#include "calc_run.h"
#include "run.h"

namespace {

using Outcome = CalcOutcome;

Outcome Calc(const std::vector<std::string>& args, std::istream& in) { return RunCalcOn(args, in); }
Outcome Calc(const std::vector<std::string>& args, const std::string& input = "") { return RunCalcWith(args, input); }

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The start of the row the good input row 20,10,0.5,20 gives, at line n.
std::string GoodRow(int n) { return std::to_string(n) + ",20,10,0.5,20,1.78\xC2\xB5H,false,within,"; }

TEST(CalcCsvInput, SpreadsheetFormsReadAsCommaRows) {
  struct Row {
    const char* name;
    std::string input;
    int goodLine;  // line number of the one good row
  };
  const Row rows[] = {
      {"commas", "L,D,d,W\n20,10,0.5,20\n", 2},
      {"semicolons", "L;D;d;W\n20;10;0.5;20\n", 2},
      {"tabs", "L\tD\td\tW\n20\t10\t0.5\t20\n", 2},
      {"tabs with blanks and CR LF", "L \t D\td\tW\r\n 20\t10 \t0.5\t20\r\n", 2},
      {"semicolons without a header", "20;10;0.5;20\n", 1},
      {"quoted cells holding the separator", "\"L;x\";D;d;W\n\"20\";10;0.5;20\n", 2},
      {"a header after blank lines", "\n \n\t\nL,D,d,W\n20,10,0.5,20\n", 5},
      {"a byte-order mark before the header", "\xEF\xBB\xBFL,D,d,W\n20,10,0.5,20\n", 2},
      {"a byte-order mark before a row", "\xEF\xBB\xBF" "20,10,0.5,20\n", 1},
      {"a byte-order mark and semicolons", "\xEF\xBB\xBFL;D;d;W\r\n20;10;0.5;20\r\n", 2},
      {"a decimal comma among semicolons", "20;10;0,5;20\n", 1},
      {"decimal commas among tabs", "L\tD\td\tW\n20,0\t10\t0,5\t20\n", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = Calc({"--csv", "inductance"}, row.input);
    EXPECT_EQ(o.status, ExitOk) << o.err;
    EXPECT_EQ(o.err, "");
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 2u) << o.out;
    EXPECT_TRUE(lines[1].starts_with(GoodRow(row.goodLine))) << lines[1];
  }
}

TEST(CalcCsvInput, DecimalCommasWhereSemicolonsOrTabsSeparate) {
  const Outcome points = Calc({"--csv", "windings"}, "20,10,0.5,10.5\n12.5,8.25,0.3,7\n");
  ASSERT_EQ(points.status, ExitOk);
  for (const char* input : {"20;10;0,5;10,5\n12,5;8,25;0,3;7\n", "20\t10\t0,5\t10,5\n12,5\t8,25\t0,3\t7\n",
                            "20;10;0.5;10,5\n12,5;8.25;0,3;7\n"}) {
    SCOPED_TRACE(input);
    const Outcome o = Calc({"--csv", "windings"}, input);
    EXPECT_EQ(o.status, ExitOk) << o.err;
    EXPECT_EQ(o.out, points.out);
  }
}

TEST(CalcCsvInput, FirstLineNeitherHeaderNorRowIsABadRow) {
  struct Row {
    const char* name;
    std::string input;
    std::string err;  // the one line on stderr
  };
  const Row rows[] = {
      {"a title", "Coils\n20,10,0.5,20\n",
       "turnwise-calc: row 1: neither a header (4 names) nor a row: 4 values wanted, 1 given\n"},
      {"a header short of a name", "L,D,d\n20,10,0.5,20\n",
       "turnwise-calc: row 1: neither a header (4 names) nor a row: 4 values wanted, 3 given\n"},
      {"blanks between the words", "\nL D d W\n20,10,0.5,20\n",
       "turnwise-calc: row 2: neither a header (4 names) nor a row: 4 values wanted, 1 given\n"},
      {"a header with an empty name", "L,D,,W\n20,10,0.5,20\n",
       "turnwise-calc: row 1: neither a header (4 names) nor a row: L: \"L\" is not a decimal number\n"},
      {"negative values are no header", "-1,-2,-3,-4\n20,10,0.5,20\n", "turnwise-calc: row 1: L: \"-1\" is negative\n"},
      {"a decimal comma among commas", "20,10,\"0,5\",20\n20,10,0.5,20\n",
       "turnwise-calc: row 1: d: \"0,5\" is not a decimal number (rows separated by commas take a decimal point)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = Calc({"--csv", "inductance"}, row.input);
    EXPECT_EQ(o.status, ExitBadRows);
    EXPECT_EQ(o.err, row.err);
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 3u) << o.out;  // the header, the bad row, the good row
    EXPECT_TRUE(lines[2].starts_with(GoodRow(lines[1][0] - '0' + 1))) << lines[2];
  }
}

TEST(CalcCsvInput, SeparatorSplitsTheFirstLineIntoItsValues) {
  struct Row { const char* line; std::size_t wanted; char separator; };
  for (const Row& row : {Row{"L,D,d,W", 4, ','}, Row{"L;D;d;W", 4, ';'}, Row{"L\tD\td\tW", 4, '\t'},
                         Row{"20;10;0,5;20", 4, ';'}, Row{"20\t10\t0,5\t20", 4, '\t'},
                         Row{"0,5;1,5;0,8;2,2", 4, ';'},  // more commas than semicolons
                         Row{"0,5\t1,5\t0,8\t2,2", 4, '\t'}, Row{"0,5;1,5;20", 3, ';'},  // either splits into 3
                         Row{"\"a;b;c\",2,3,4", 4, ','}, Row{"L,D,d,W\t", 4, ','},
                         // None splits into the values: the most frequent, a tie to the comma.
                         Row{"1,2;3", 4, ','}, Row{"single", 4, ','}, Row{"1;2;3,4", 4, ';'}}) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(ChooseSeparator(row.line, row.wanted), row.separator);
  }
  EXPECT_EQ(SplitCsvLine(" 20 ;\"1;0\";\"a\"\"b\" ;", ';'), (std::vector<std::string>{"20", "1;0", "a\"b", ""}));
}

// A stream buffer that gives its text and then fails to read, as read(2) does on a directory or a
// closed descriptor.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (given_) throw std::runtime_error("read error");
    given_ = true;
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
  }

 private:
  std::string text_;
  bool given_ = false;
};

TEST(CalcCsvInput, ReadErrorExitsWithOneAfterTheRowsReadBeforeIt) {
  for (const std::string& before : {std::string("x"), std::string("L,D,d,W\n20,10,0.5,20\n")}) {
    SCOPED_TRACE(before);
    FailingInput buffer(before);
    std::istream in(&buffer);
    const Outcome o = Calc({"--csv", "inductance"}, in);
    EXPECT_EQ(o.status, ExitReadFailed);
    EXPECT_TRUE(o.err.ends_with("turnwise-calc: could not read standard input\n")) << o.err;
  }
  FailingInput buffer("L,D,d,W\n20,10,0.5,20\n");
  std::istream in(&buffer);
  const std::vector<std::string> lines = Lines(Calc({"--csv", "inductance"}, in).out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[1].starts_with(GoodRow(2)));
}

TEST(CalcArgumentsRead, RefusalsSayWhatIsWrong) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const Row rows[] = {
      {{"inductance", "20", "10", "-", "20"}, "d: \"-\" is not a decimal number"},
      {{"inductance", "20", "10", "-0.5", "20"}, "d: \"-0.5\" is negative"},
      {{"windings", "20", "10", "0,5.1", "1"}, "d: \"0,5.1\" is not a decimal number"},
      {{"windings", "20", "10", "1,2,3", "1"}, "d: \"1,2,3\" is not a decimal number"},
      {{"--freq", "1e300", "inductance", "20", "10", "0.5", "20"},
       "--freq: the frequency \"1e300\" is above 100 GHz, the highest the model of copper holds to"},
      {{"--freq", "0", "inductance", "20", "10", "0.5", "20"},
       "--freq: the frequency \"0\" is below 1 Hz, the lowest frequency taken"},
      {{"--freq", "1000mhz", "inductance", "20", "10", "0.5", "20"},
       "--freq: the frequency \"1000mhz\" has m, which could be milli or mega, both in range: write M for MHz"},
      {{"--freq", "7.1X", "inductance", "20", "10", "0.5", "20"},
       "--freq: the frequency \"7.1X\": \"7.1X\" is not a decimal number (hertz, with k, M, G or T in either case)"},
      {{"--former=10.5", "inductance", "20", "10", "0.5", "20"},
       "--former: the former's permittivity \"10.5\" is above 10, the highest the self-capacitance's formula is "
       "carried to (alumina is 9.8)"},
      {{"--awg", "24", "--awg", "26", "inductance", "20", "10", "20"}, "--awg is given twice"},
      {{"--awg=24", "--awg", "24", "inductance", "20", "10", "20"}, "--awg is given twice"},
      {{"--inch", "inductance", "--inch", "20", "10", "0.5", "20"}, "--inch is given twice"},
      {{"--json", "--json", "inductance", "20", "10", "0.5", "20"}, "--json is given twice"},
      {{"--csv", "--json", "inductance"}, "--csv and --json exclude each other"},
      {{"--inch=1", "inductance", "20", "10", "0.5", "20"}, "--inch takes no value"},
      {{"--awg"}, "--awg needs a gauge"},
      {{"--version", "extra"}, "--version takes no other argument: \"extra\""},
      {{"--version", "--version"}, "--version takes no other argument: \"--version\""},
      {{"--json", "--version"}, "--version takes no other argument: \"--json\""},
      {{"--version=1"}, "--version takes no value"},
      {{"--help=1"}, "--help takes no value"},
      {{"--", "--help"}, "unknown command \"--help\""},
      {{"--", "--json", "inductance", "20", "10", "0.5", "20"}, "unknown command \"--json\""},
      {{"inductance", "--", "20", "10", "0.5", "20", "--json"}, "extra argument \"--json\""},
      {{"--", "inductance", "20", "10", "-1", "20"}, "d: \"-1\" is negative"},
      {{"-", "20", "10", "0.5", "20"}, "unknown command \"-\""},
  };
  for (const Row& row : rows) {
    std::string line;
    for (const std::string& a : row.args) line += a + " ";
    SCOPED_TRACE(line);
    const Outcome o = Calc(row.args);
    EXPECT_EQ(o.status, ExitUsage);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "turnwise-calc: " + row.err + "\n");
  }
}

TEST(CalcArgumentsRead, DoubleDashEndsTheOptionsAndHelpWinsBeforeIt) {
  const std::string plain = Calc({"--json", "inductance", "20", "10", "0.5", "20"}).out;
  EXPECT_EQ(Calc({"--json", "--", "inductance", "20", "10", "0.5", "20"}).out, plain);
  EXPECT_EQ(Calc({"--json", "inductance", "--", "20", "10", "0.5", "20"}).out, plain);
  EXPECT_EQ(Calc({"--awg=24", "--json", "inductance", "20", "10", "20"}).out,
            Calc({"--json", "--awg", "24", "inductance", "20", "10", "20"}).out);
  const std::string help = Calc({"--help"}).out;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help", "--version"},
                                               std::vector<std::string>{"--version", "--help"},
                                               std::vector<std::string>{"--awg", "99", "--help", "x"}}) {
    const Outcome o = Calc(args);
    EXPECT_EQ(o.status, ExitOk);
    EXPECT_EQ(o.out, help);
  }
  // The help states the limits, the separators and the end of the options.
  for (const char* part : {"0.000000001 to 9999999999", "L / d below 2147483648", "0.3 D / d below 2147483648",
                           "semicolons or tabs", "  --          ends the options", "could not be read",
                           "the inductance of the helix the line describes"}) {
    SCOPED_TRACE(part);
    EXPECT_NE(help.find(part), std::string::npos);
  }
}

}  // namespace
