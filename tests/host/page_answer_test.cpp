// The page's answer: turnwise-calc's own output for the values a form told, its link, and a link's
// keys typed into the program giving back the very values the link was made from.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "graph_state.h"
#include "headless.h"
#include "key_script.h"
#include "page_answer.h"
#include "program.h"
#include "run.h"

namespace {

std::string CalcOut(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  EXPECT_EQ(RunCalc(args, in, out, err), ExitOk) << err.str();
  return out.str();
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The calculation the program tells its host after these keys ('\r' for Enter), typed from the start.
ShownCalculation ToldAfter(const std::string& keys) {
  std::string script;
  for (const char c : keys) script += c == '\r' ? std::string("{Enter}") : std::string(1, c);
  std::vector<KeyEvent> events;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(script, events, error)) << error;
  ResetGraphState();
  HeadlessStart(HeadlessSetup{}, events);
  EXPECT_THROW(TurnwiseMain(), SessionEnd);
  return HeadlessCalculation();
}

const ShownCalculation Inductance{ShownCalculation::FormInductance, .123456789, 10, .5, 20, 0};
const ShownCalculation Windings{ShownCalculation::FormWindings, 20, 10, .000001234, 0, 10};

// The values as the fields hold them, given to turnwise-calc as a person types them.
TEST(PageAnswer, IsWhatTurnwiseCalcPrintsForTheValues) {
  EXPECT_EQ(AnswerOf(Inductance, AnswerText, "").text, CalcOut({"inductance", ".123456789", "10", ".5", "20"}));
  EXPECT_EQ(AnswerOf(Inductance, AnswerJson, "455k").text,
            CalcOut({"--json", "--freq", "455k", "inductance", ".123456789", "10", ".5", "20"}));
  EXPECT_EQ(AnswerOf(Windings, AnswerCsv, "").text, CalcOut({"--csv", "windings"}, "20,10,.000001234,10\n"));
  EXPECT_EQ(AnswerOf(Windings, AnswerText, "7.1M").text,
            CalcOut({"--freq", "7.1M", "windings", "20", "10", ".000001234", "10"}));
  EXPECT_EQ(AnswerArguments(Windings, AnswerText, ""),
            (std::vector<std::string>{"windings", "20", "10", "1.234e-06", "10"}));
}

TEST(PageAnswer, RefusalsAreTurnwiseCalcsOwnLine) {
  const PageAnswer frequency = AnswerOf(Inductance, AnswerText, "0");
  EXPECT_EQ(frequency.status, ExitUsage);
  EXPECT_TRUE(frequency.text.starts_with("turnwise-calc: --freq: ")) << frequency.text;
  // Values the screens take and turnwise-calc does not: the close-wound count beyond 32 bits.
  const PageAnswer counts = AnswerOf({ShownCalculation::FormInductance, 9999999999, 10, .000000001, 0, 0}, AnswerJson, "");
  EXPECT_EQ(counts.status, ExitUsage);
  EXPECT_NE(counts.text.find("L / d"), std::string::npos) << counts.text;
  // In CSV such a row is a bad row of the answer, with its reason in a cell.
  const PageAnswer row = AnswerOf({ShownCalculation::FormInductance, 9999999999, 10, .000000001, 0, 0}, AnswerCsv, "");
  EXPECT_EQ(row.status, ExitBadRows);
  EXPECT_TRUE(row.text.starts_with("row,L_mm,")) << row.text;
  EXPECT_EQ(AnswerOf({}, AnswerText, "").status, 1);
  EXPECT_EQ(LinkOf({}, "").status, 1);
}

// The link's keys, typed into the program, make it tell the same calculation, bit for bit.
TEST(PageAnswer, ALinksKeysGiveTheCalculationBack) {
  const ShownCalculation calculations[] = {
      Inductance, Windings, {ShownCalculation::FormInductance, 0, 0, 0, 0, 0},
      {ShownCalculation::FormInductance, 9999999999, 10, 5, 2147483647, 0},
      {ShownCalculation::FormWindings, 3, 20, 1, 0, 3.1415926}};
  for (const ShownCalculation& shown : calculations) {
    const PageAnswer link = LinkOf(shown, "7.1M");
    ASSERT_EQ(link.status, ExitOk) << link.text;
    SCOPED_TRACE(link.text);
    const LinkRun run = LinkKeys(link.text);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.frequency, "7.1M");
    const ShownCalculation told = ToldAfter(run.keys);
    EXPECT_EQ(told.form, shown.form);
    EXPECT_EQ(Bits(told.L), Bits(shown.L));
    EXPECT_EQ(Bits(told.D), Bits(shown.D));
    EXPECT_EQ(Bits(told.d), Bits(shown.d));
    EXPECT_EQ(told.W, shown.W);
    EXPECT_EQ(Bits(told.microhenry), Bits(shown.microhenry));
  }
  EXPECT_EQ(LinkKeys("windings&L=20&D=10&d=.5&uH=10").keys, "B20\r10\r.5\r10\r\r");
  const LinkRun hostile = LinkKeys("inductance&L=20\r\r\r&D=10&d=.5&W=1");
  EXPECT_FALSE(hostile.ok);
  EXPECT_EQ(hostile.keys, "");
  EXPECT_FALSE(hostile.error.empty());
}

}  // namespace
