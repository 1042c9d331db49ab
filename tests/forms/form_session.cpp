#include "form_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame.h"
#include "graph.h"
#include "graph_state.h"
#include "key_script.h"
#include "program.h"
#include "screen_text.h"

namespace {

constexpr int BorderOffset = 302;  // the border stands at CenterX + 302
constexpr int FieldStart = 35;
constexpr int LabelStart = -220;
constexpr int PromptY = 448;

std::vector<TextRun> RowRuns(const FormSession& s, int y, int fromX, int toX) {
  std::vector<TextRun> row;
  for (const TextRun& run : s.runs)
    if (run.y == y && run.x >= fromX && run.x < toX && run.colour != Black && run.colour != Blue) row.push_back(run);
  std::sort(row.begin(), row.end(), [](const TextRun& a, const TextRun& b) { return a.x < b.x; });
  return row;
}

// Lays the runs of one row on their character grid, so runs of other colours fill each other's blanks.
ShownLine Joined(const std::vector<TextRun>& row) {
  ShownLine line;
  if (row.empty()) return line;
  const int left = row.front().x;
  for (const TextRun& run : row) {
    const std::size_t first = static_cast<std::size_t>((run.x - left) / CharWidth);
    if (line.text.size() < first + run.text.size()) line.text.resize(first + run.text.size(), ' ');
    for (std::size_t i = 0; i < run.text.size(); ++i)
      if (run.text[i] != ' ') line.text[first + i] = run.text[i];
    line.colour = line.colour == -1 || line.colour == run.colour ? run.colour : -2;
  }
  if (line.colour == -2) line.colour = -1;
  return line;
}

}  // namespace

FormSession RunFormSession(const std::string& script, const std::function<void()>& body) {
  FormSession session;
  std::vector<KeyEvent> events;
  std::string error;
  if (!ParseKeyScript(script, events, error)) {
    ADD_FAILURE() << "bad key script " << script << ": " << error;
    return session;
  }
  ResetGraphState();
  HeadlessStart(HeadlessSetup{}, events);
  try {
    if (body) {
      body();
      PresentScreen();  // what the form drew last shows at the program's next wait
    } else {
      session.end = {true, TurnwiseMain()};
    }
  } catch (const SessionEnd& end) {
    session.end = end;
  }
  session.runs = ReadScreenText(HeadlessShown());
  // The text handed to the host with the picture is the text it shows.
  EXPECT_EQ(TextMismatch(HeadlessShownText(), session.runs), "") << script;
  return session;
}

void OpenFormScreen() {
  OpenGraphicsScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
}

ShownLine LineAt(const FormSession& s, int y, int fromOffset, int toOffset) {
  return Joined(RowRuns(s, y, CenterX + fromOffset, CenterX + toOffset));
}
ShownLine ResultAt(const FormSession& s, int y) { return LineAt(s, y, FieldStart, BorderOffset); }
ShownLine CaptionAt(const FormSession& s, int y) { return LineAt(s, y, LabelStart, FieldStart); }
ShownLine PromptBar(const FormSession& s) { return LineAt(s, PromptY, -BorderOffset, BorderOffset); }

bool DrawnBeyond(const FormSession& s, int offset) {
  return std::any_of(s.runs.begin(), s.runs.end(), [&](const TextRun& run) {
    return run.colour != Black && run.colour != Blue &&
           run.x + CharWidth * static_cast<int>(run.text.size()) > CenterX + offset + 1;
  });
}

std::string Cp437(const std::string& utf8) {
  const std::vector<std::uint8_t> bytes = Cp437FromUtf8(utf8);
  return std::string(bytes.begin(), bytes.end());
}

std::string CalculationScript(char choice, const std::string& L, const std::string& D, const std::string& d,
                              const std::string& fourth) {
  return std::string(1, choice) + L + "{Enter}" + D + "{Enter}" + d + "{Enter}" + fourth + "{Enter}{Enter}";
}
