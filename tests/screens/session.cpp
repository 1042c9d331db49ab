#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "frame.h"
#include "graph.h"
#include "graph_state.h"
#include "key_script.h"
#include "program.h"

SessionResult RunSession(const std::string& script, const std::function<int()>& body,
                         const HeadlessSetup& setup, const std::string& typeAhead) {
  std::vector<KeyEvent> events;
  std::string error;
  SessionResult result{{false, -1}, {}};
  if (!ParseKeyScript(script, events, error)) {
    ADD_FAILURE() << "bad key script " << script << ": " << error;
    return result;
  }
  ResetGraphState();
  HeadlessStart(setup, events);
  HeadlessTypeAhead(std::vector<std::uint8_t>(typeAhead.begin(), typeAhead.end()));
  try {
    result.end = {true, body()};
    PresentScreen();  // what the program drew last shows at its next wait
  } catch (const SessionEnd& end) {
    result.end = end;
  }
  const std::vector<TextRun> read = ReadScreenText(HeadlessShown());
  // The text handed to the host with the picture is the text it shows.
  EXPECT_EQ(TextMismatch(HeadlessShownText(), read), "") << script;
  for (const TextRun& run : read)
    if (run.colour != Black && run.colour != Blue) result.text.push_back(run);
  std::stable_sort(result.text.begin(), result.text.end(),
                   [](const TextRun& a, const TextRun& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return result;
}

SessionResult RunProgram(const std::string& script, const HeadlessSetup& setup) {
  return RunSession(script, TurnwiseMain, setup);
}

int OpenScreen() {
  OpenGraphicsScreen();
  return 0;
}

namespace {

// Lays the size-1 runs of row y onto one grid of cells, starting at the leftmost glyph.
std::string RowGrid(const SessionResult& result, int y, bool colours) {
  int left = INT32_MAX;
  for (const TextRun& run : result.text)
    if (run.y == y && run.size == 1) left = std::min(left, run.x);
  std::string row;
  for (const TextRun& run : result.text) {
    if (run.y != y || run.size != 1) continue;
    const std::size_t first = std::size_t(run.x - left) / 8;
    if (row.size() < first + run.text.size()) row.resize(first + run.text.size(), colours ? '.' : ' ');
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      if (run.text[i] == ' ') continue;
      const char letter = run.colour == Yellow ? 'y' : run.colour == LightGreen ? 'g' : run.colour == LightRed ? 'r' : '?';
      row[first + i] = colours ? letter : run.text[i];
    }
  }
  return row;
}

}  // namespace

std::string RowText(const SessionResult& result, int y) { return RowGrid(result, y, false); }

std::string RowColours(const SessionResult& result, int y) { return RowGrid(result, y, true); }

bool ShowsAt(const SessionResult& result, int y, const std::string& text, int colour) {
  return std::any_of(result.text.begin(), result.text.end(), [&](const TextRun& run) {
    return run.y == y && run.colour == colour && run.text.find(text) != std::string::npos;
  });
}
