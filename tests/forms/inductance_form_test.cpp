// Choice A through the whole program: values typed into the rows, the result line read from the screen.
#include <gtest/gtest.h>

#include "coil_model.h"
#include "form_results.h"
#include "form_session.h"

namespace {

constexpr int ResultY = 360;
constexpr int WindingsY = 345;
constexpr int Yellow = 14;
constexpr int Red = 12;

std::string ResultFor(double L, double D, double d, std::int32_t count) {
  LimitState limit = LimitWithin;
  return InductanceText(CoilInductance(D, L, d, count, limit));
}

TEST(InductanceForm, ResultLines) {
  struct Row { const char* name; std::string L, D, d, W; std::string line; int colour; };
  const Row rows[] = {
      {"entered count fits", "20", "10", ".5", "20", Cp437("1.78µH"), Yellow},
      {"count 0: close-wound", "10", "10", "1", "", "812nH (10 windings)", Yellow},
      {"count does not fit: close-wound", "10", "10", "1", "20", "812nH (10 windings)", Yellow},
      {"L / W equals d: entered count", "10", "10", "1", "10", "812nH", Yellow},
      {"length 0", "", "10", "1", "5", "0nH", Red},
      {"diameter 0", "10", "", "1", "5", "0nH", Red},
      {"wire 0", "10", "10", "", "5", "0nH", Red},
      {"L shorter than d: no coil", ".5", "10", "1", "", "0nH", Red},
      {"short coil, outside the limits", "3", "20", "1", "3", "315nH", Red},
      {"count beyond 16 bits is used", "100000", "10", "1", "70000", ResultFor(100000, 10, 1, 70000), Yellow},
      {"close-wound beyond 16 bits", "100000", "10", "1", "", ResultFor(100000, 10, 1, 100000) + " (100000 windings)",
       Yellow},
      {"largest count", "9999999999", "10", "1", "2147483647", ResultFor(9999999999, 10, 1, 2147483647), Yellow},
      {"count above 32 bits reads 0, L / d too large", "9999999999", "10", "1", "2147483648", "0nH", Red},
      {"L / d too large", "9999999999", "10", ".000000001", "", "0nH", Red},
      // 0.3 / 3 and 0.3 / 0.1 round a hair below 0.1 and 3: the touching windings still fit.
      {"touching decimal windings: entered count", ".3", "10", ".1", "3", ResultFor(.3, 10, .1, 3), Red},
      {"touching decimal windings: close-wound", ".3", "10", ".1", "", ResultFor(.3, 10, .1, 3) + " (3 windings)",
       Red},
      {"one winding short by a fifth of the wire: not close-wound", "9999999999", "10", "5", "",
       ResultFor(9999999999, 10, 5, 1999999999) + " (1999999999 windings)", Yellow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const FormSession s = RunFormSession(CalculationScript('a', row.L, row.D, row.d, row.W));
    EXPECT_FALSE(s.end.exited);
    EXPECT_EQ(ResultAt(s, ResultY).text, row.line);
    EXPECT_EQ(ResultAt(s, ResultY).colour, row.colour);
    EXPECT_EQ(PromptBar(s).text, "Press <Enter> for next calculation or <Esc> to return to previous menue");
  }
}

TEST(InductanceForm, WindingsRowKeepsWhatWasTyped) {
  struct Row { std::string typed, shown; };
  for (const Row& row : {Row{"20", "20"}, Row{"", "0"}, Row{"70000", "70000"}, Row{"2147483647", "2147483647"},
                         Row{"2147483648", "0"}, Row{"0000000012", "12"}}) {
    SCOPED_TRACE(row.typed);
    const FormSession s = RunFormSession(CalculationScript('a', "10", "10", "1", row.typed));
    EXPECT_EQ(ResultAt(s, WindingsY).text, row.shown);
  }
}

TEST(InductanceForm, NavigationWrapsAround) {
  const std::string prompts[] = {"Enter the total coil length (L) in mm", "Enter the inner coil diameter (D) in mm",
                                 "Enter the wire diameter (d) in mm", "Enter the number of windings",
                                 "Press <Enter> to calculate the inductance"};
  struct Row { const char* keys; int row; };
  const Row rows[] = {
      {"", 1}, {"{Up}", 5}, {"{Up}{Down}", 1}, {"{Up}{Up}", 4}, {"{Down}{Down}{Down}", 4},
      {"{Enter}{Enter}{Enter}{Enter}", 5}, {"{Up}{Esc}", 5}, {"{Up}{Alt}{Esc}{Left}{F1}x", 5},
      {"{Down}{Up}", 1}, {"{Enter}{Down}{Up}", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    const FormSession s = RunFormSession(std::string("a") + row.keys);
    EXPECT_EQ(PromptBar(s).text, prompts[row.row - 1]);
    EXPECT_EQ(ResultAt(s, ResultY).text, row.row == 5 ? "_" : "");
  }
}

TEST(InductanceForm, EscAtTheResultPromptEndsTheForm) {
  FormSession s = RunFormSession("a{Up}{Enter}{Esc}");
  EXPECT_EQ(PromptBar(s).text, "Select with <A> - <B> - <C> or press <Esc> to exit program");
  // Other keys leave the result standing.
  s = RunFormSession("a{Up}{Enter}x{Up}{Alt}");
  EXPECT_EQ(ResultAt(s, ResultY).text, "0nH");
}

TEST(InductanceForm, EnterKeepsTheValuesAndErasesTheResult) {
  const std::string first = CalculationScript('a', "20", "10", ".5", "20");
  FormSession s = RunFormSession(first + "{Enter}");
  EXPECT_EQ(PromptBar(s).text, "Enter the total coil length (L) in mm");
  EXPECT_EQ(ResultAt(s, 300).text, "20_");
  EXPECT_EQ(ResultAt(s, 315).text, "10");
  EXPECT_EQ(ResultAt(s, 330).text, "0.5");
  EXPECT_EQ(ResultAt(s, WindingsY).text, "20");
  EXPECT_EQ(ResultAt(s, ResultY).text, "");
  // Passing every row again gives the same result.
  s = RunFormSession(first + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(ResultAt(s, ResultY).text, Cp437("1.78µH"));
}

TEST(InductanceForm, NewVisitStartsWithEmptyRows) {
  const FormSession s = RunFormSession(CalculationScript('a', "20", "10", ".5", "20") + "{Esc}a");
  for (int y : {315, 330, WindingsY, ResultY}) EXPECT_EQ(ResultAt(s, y).text, "") << y;
  EXPECT_EQ(ResultAt(s, 300).text, "_");
}

TEST(InductanceForm, AltRestoresARow) {
  FormSession s = RunFormSession("a20{Enter}{Up}{Backspace}99{Alt}");
  EXPECT_EQ(ResultAt(s, 300).text, "20_");
  EXPECT_EQ(PromptBar(s).text, "Enter the total coil length (L) in mm");
  s = RunFormSession("a{Down}{Down}{Down}5{Enter}{Up}77{Alt}");
  EXPECT_EQ(ResultAt(s, WindingsY).text, "5_");
  EXPECT_EQ(PromptBar(s).text, "Enter the number of windings");
}

// The longest result lines stay inside the work area and are erased in full.
TEST(InductanceForm, LongResultsFitAndAreErased) {
  struct Row { std::string L, D, d, W; };
  for (const Row& row : {Row{"1000", ".000000001", ".000001", ""}, Row{"9999999999", "9999999999", "5", ""},
                         Row{"2147483647", ".000000001", "1", ""}, Row{"9999999999", ".000000001", "9", "1"}}) {
    SCOPED_TRACE(row.L + " " + row.D + " " + row.d + " " + row.W);
    const std::string script = CalculationScript('a', row.L, row.D, row.d, row.W);
    FormSession s = RunFormSession(script);
    EXPECT_NE(ResultAt(s, ResultY).text, "");
    EXPECT_FALSE(DrawnBeyond(s, 299));
    s = RunFormSession(script + "{Enter}");
    EXPECT_EQ(ResultAt(s, ResultY).text, "");
  }
}

}  // namespace
