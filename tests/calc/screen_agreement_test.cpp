// turnwise-calc against the screens: for many seeded inputs, typed into the real program on the
// headless host, the lines turnwise-calc prints (captions, texts, red or not) are what the screen shows,
// and the calculation the form tells its host holds the values turnwise-calc reads from those texts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame.h"
#include "graph_state.h"
#include "headless.h"
#include "key_script.h"
#include "number_text.h"
#include "program.h"
#include "run.h"
#include "screen_text.h"

namespace {

constexpr int FirstResultY = 360;
constexpr int RowPitch = 15;
constexpr int ResultRows = 3;
constexpr int CaptionOffset = -220;
constexpr int TextOffset = 35;
constexpr int Red = 12;
constexpr std::uint32_t Seed = 20261223;
constexpr int InputsPerForm = 250;

struct Shown {
  std::string line;  // caption, a blank and the text, or the text alone; UTF-8
  bool red = false;
};

// What turnwise-calc prints: each unindented line, and whether the line below it begins with "red".
std::vector<Shown> CalcLines(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunCalc(args, in, out, err), 0) << err.str();
  std::vector<Shown> lines;
  std::istringstream text(out.str());
  std::string line;
  while (std::getline(text, line)) {
    if (!line.starts_with(" ")) {
      lines.push_back({line, false});
    } else if (!lines.empty() && line.starts_with("    red")) {
      lines.back().red = true;
    }
  }
  return lines;
}

const TextRun* RunAt(const std::vector<TextRun>& runs, int y, int x) {
  for (const TextRun& run : runs)
    if (run.y == y && run.x == x && run.colour != 0 && run.colour != 1) return &run;
  return nullptr;
}

// What the screen shows from y 360 down after the form's calculation; row 5's label is its caption.
std::vector<Shown> ScreenLines(char form, const std::vector<std::string>& values) {
  std::string script(1, form);
  for (const std::string& value : values) script += value + "{Enter}";
  script += "{Enter}";
  std::vector<KeyEvent> events;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(script, events, error)) << error;
  ResetGraphState();
  HeadlessStart(HeadlessSetup{}, events);
  try {
    TurnwiseMain();
    ADD_FAILURE() << "the program ended before the result prompt";
  } catch (const SessionEnd&) {
  }
  const std::vector<TextRun> runs = ReadScreenText(HeadlessShown());
  std::vector<Shown> lines;
  for (int row = 0; row < ResultRows; ++row) {
    const int y = FirstResultY + row * RowPitch;
    const TextRun* text = RunAt(runs, y, CenterX + TextOffset);
    if (text == nullptr) break;
    const TextRun* caption = RunAt(runs, y, CenterX + CaptionOffset);
    lines.push_back({(caption ? Cp437ToUtf8(caption->text) + " " : "") + Cp437ToUtf8(text->text), text->colour == Red});
  }
  return lines;
}

// Field texts of at most ten characters, digits and one point, as a person would type them.
class FieldTexts {
 public:
  explicit FieldTexts(std::uint32_t seed) : random_(seed) {}
  // A value up to 10^wholeDigits with up to `decimals` decimals; now and then empty (0).
  std::string Value(int wholeDigits, int decimals) {
    if (Below(12) == 0) return "";
    std::string text = std::to_string(Below(Power(wholeDigits)));
    const int places = static_cast<int>(Below(static_cast<std::uint32_t>(decimals) + 1));
    if (places > 0) {
      std::string fraction = std::to_string(Below(Power(places)));
      text += '.';
      text.append(static_cast<std::size_t>(places) - fraction.size(), '0');
      text += fraction;
    }
    if (text.starts_with("0.") && Below(2) == 0) text.erase(0, 1);  // ".5" as typed
    return text.substr(0, 10);
  }
  std::string Count(int digits) { return Below(8) == 0 ? "" : std::to_string(Below(Power(digits))); }
  // mt19937's output is fixed by the standard; the distributions of the library are not.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }

 private:
  static std::uint32_t Power(int digits) {
    std::uint32_t p = 1;
    for (int i = 0; i < digits; ++i) p *= 10;
    return p;
  }
  std::mt19937 random_;
};

std::string Describe(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += "[" + v + "] ";
  return out;
}

// Which kinds of lines the inputs reached, so the sample is seen to cover every branch of the forms.
struct Reached {
  bool red = false, yellow = false, closeWound = false, fewest = false, length = false;
  void Note(const std::vector<Shown>& lines) {
    for (const Shown& l : lines) {
      (l.red ? red : yellow) = true;
      closeWound = closeWound || l.line.find(" windings)") != std::string::npos;
      fewest = fewest || l.line.starts_with("Optimizing number");
      length = length || l.line.starts_with("Optimizing total");
    }
  }
};

// The calculation the form told its host, after ScreenLines: the values as the fields stored them,
// the very doubles turnwise-calc reads from the same texts.
void ExpectTold(ShownCalculation::Form form, const std::vector<std::string>& values) {
  const ShownCalculation told = HeadlessCalculation();
  EXPECT_EQ(told.form, form);
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  EXPECT_EQ(bits(told.L), bits(ParseNumber(values[0])));
  EXPECT_EQ(bits(told.D), bits(ParseNumber(values[1])));
  EXPECT_EQ(bits(told.d), bits(ParseNumber(values[2])));
  if (form == ShownCalculation::FormInductance)
    EXPECT_EQ(told.W, ParseCount(values[3]));
  else
    EXPECT_EQ(bits(told.microhenry), bits(ParseNumber(values[3])));
}

void ExpectSame(const std::vector<Shown>& calc, const std::vector<Shown>& screen) {
  ASSERT_EQ(calc.size(), screen.size());
  for (std::size_t i = 0; i < calc.size(); ++i) {
    EXPECT_EQ(calc[i].line, screen[i].line);
    EXPECT_EQ(calc[i].red, screen[i].red) << calc[i].line;
  }
}

// Leaving the result prompt, by Enter for the next calculation or by Esc, tells the host that the
// result is gone.
TEST(CalcAgainstScreen, TheResultErasedIsToldToo) {
  for (const char* leave : {"{Enter}", "{Esc}"})
    for (const char form : {'a', 'b'}) {
      SCOPED_TRACE(std::string(1, form) + leave);
      ScreenLines(form, {"20", "10", ".5", "10"});
      EXPECT_NE(HeadlessCalculation().form, ShownCalculation::FormNone);
      std::vector<KeyEvent> events;
      std::string error;
      ASSERT_TRUE(ParseKeyScript(std::string(1, form) + "20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}" + leave, events, error));
      ResetGraphState();
      HeadlessStart(HeadlessSetup{}, events);
      EXPECT_THROW(TurnwiseMain(), SessionEnd);
      EXPECT_EQ(HeadlessCalculation().form, ShownCalculation::FormNone);
    }
}

TEST(CalcAgainstScreen, InductanceForm) {
  FieldTexts texts(Seed);
  Reached reached;
  for (int i = 0; i < InputsPerForm; ++i) {
    const std::vector<std::string> values = {texts.Value(3, 3), texts.Value(2, 2), texts.Value(1, 3),
                                             texts.Count(1 + static_cast<int>(texts.Below(3)))};
    SCOPED_TRACE(Describe(values));
    std::vector<std::string> args = {"inductance"};
    for (const std::string& v : values) args.push_back(v.empty() ? "0" : v);
    const std::vector<Shown> lines = CalcLines(args);
    ExpectSame(lines, ScreenLines('a', values));
    ExpectTold(ShownCalculation::FormInductance, values);
    reached.Note(lines);
  }
  EXPECT_TRUE(reached.red && reached.yellow && reached.closeWound);
}

TEST(CalcAgainstScreen, WindingsForm) {
  FieldTexts texts(Seed + 1);
  Reached reached;
  for (int i = 0; i < InputsPerForm; ++i) {
    // Lengths 0 now and then give the fewest-windings line; inductances from nanohenry to millihenry.
    const std::vector<std::string> values = {texts.Below(4) == 0 ? "0" : texts.Value(3, 2), texts.Value(2, 2),
                                             texts.Value(1, 3), texts.Value(1 + static_cast<int>(texts.Below(4)), 3)};
    SCOPED_TRACE(Describe(values));
    std::vector<std::string> args = {"windings"};
    for (const std::string& v : values) args.push_back(v.empty() ? "0" : v);
    const std::vector<Shown> lines = CalcLines(args);
    ExpectSame(lines, ScreenLines('b', values));
    ExpectTold(ShownCalculation::FormWindings, values);
    reached.Note(lines);
  }
  EXPECT_TRUE(reached.red && reached.yellow && reached.fewest && reached.length);
}

}  // namespace
