// The text handed to the host with each picture is the text the picture shows: at every wait of a
// tour through every screen, the record's runs equal what the screen-text reader reads from the
// pixels; and the screens name the screen they show and note what their texts mean.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graph.h"
#include "headless.h"
#include "program.h"
#include "screen_text.h"
#include "session.h"

namespace {

// Sessions through every screen, with the edits, erasures and repaintings each makes: the main
// menu, the quit prompt refused and confirmed, the information sub-menu and its screens, both
// forms with every key a row takes, results in and out of the limits, a proposal short of its
// target.
const char* const Tour[] = {
    "{Esc}x{Esc}{Enter}",
    "CAxBxCx{Esc}{Esc}{Enter}",
    "a20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}{Enter}{Up}{Up}7{Backspace}{Backspace}5{Enter}{Enter}{Esc}",
    "a3{Enter}20{Enter}1{Enter}3{Enter}{Enter}{Enter}{Down}123{Esc}9{Alt}{Up}{Enter}{Enter}{Esc}",
    "a1{Enter}10{Enter}.1{Enter}{Enter}{Enter}{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Esc}",
    "a5{Enter}5{Enter}5{Enter}1{Enter}{Enter}{Esc}a{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}",
    "b20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}{Enter}{Up}{Up}{Up}{Backspace}{Backspace}40{Enter}{Enter}{Esc}",
    "b{Enter}25{Enter}.8{Enter}.1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}9999999999{Enter}{Enter}{Esc}",
    "b1{Enter}1{Enter}1{Enter}99999{Enter}{Enter}{Esc}b0.3{Enter}100{Enter}0.05{Enter}1000{Enter}{Enter}{Esc}",
    "b12,5{Enter}.{Enter}{Enter}0.000000001{Enter}{Enter}{Esc}{Esc}{Enter}",
};

struct Compared {
  int pictures = 0;
  std::set<Showing> screens;
};

void RunCompared(const std::string& script, const HeadlessSetup& setup, Compared& compared) {
  SCOPED_TRACE(script);
  const auto compare = [&] {
    if (HeadlessShown().pixels == nullptr) return;
    ++compared.pictures;
    compared.screens.insert(HeadlessShowing());
    const std::string mismatch = TextMismatch(HeadlessShownText(), HeadlessShown());
    EXPECT_TRUE(mismatch.empty()) << "at wait " << HeadlessWaits() << "\n" << mismatch;
  };
  RunSession(
      script,
      [&] {
        HeadlessOnWait(compare);
        return TurnwiseMain();
      },
      setup);
  HeadlessOnWait(nullptr);
}

TEST(HandedOverText, IsTheTextEveryScreenShows) {
  // Every other session on a larger screen, whose centre puts the texts on other grids.
  const HeadlessSetup sizes[] = {{640, 480, true}, {1024, 768, true}, {640, 480, true}, {801, 600, true}};
  Compared compared;
  for (std::size_t i = 0; i < std::size(Tour); ++i) RunCompared(Tour[i], sizes[i % std::size(sizes)], compared);
  std::set<Showing> every;  // every screen but the bare frame, which no wait shows
  for (int s = ShowingMainMenu; s <= ShowingWindingsResult; ++s) every.insert(Showing(s));
  EXPECT_EQ(std::vector<int>(compared.screens.begin(), compared.screens.end()), std::vector<int>(every.begin(), every.end()));
}

// The notes the screens give their texts, and the screen they name: the coil diagram's labels
// wherever the diagram is, and the other notes on the screens that have them.
TEST(HandedOverText, ScreensSayWhatTheirTextsMean) {
  struct Note { const char* text; TextNote note; };
  struct Row { const char* script; Showing showing; std::vector<Note> notes; };
  const auto result = [](ResultLimit limit) { return TextNote{MeaningResult, limit}; };
  const std::vector<std::string> labels = {"L", "count windings here", "D", "d", "a"};  // top to bottom
  const Row rows[] = {
      {"", ShowingMainMenu, {}},
      {"{Esc}", ShowingQuit, {{"Q u i t ?", TextNote{MeaningSpacedWord}}}},
      {"C", ShowingInfoMenu, {}},
      {"CA", ShowingFeatures, {}},
      {"CB", ShowingAbout, {}},
      {"CC", ShowingSpecialCalcs, {}},
      {"a20{Enter}", ShowingInductanceForm, {}},
      {"a20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}", ShowingInductanceResult, {{"1.78\xE6H", result(ResultWithin)}}},
      {"a3{Enter}20{Enter}1{Enter}3{Enter}{Enter}", ShowingInductanceResult, {{"315nH", result(ResultTooShort)}}},
      {"a20{Enter}10{Enter}.5{Enter}2{Enter}{Enter}", ShowingInductanceResult, {{"90.1nH", result(ResultWideGaps)}}},
      {"a20{Enter}{Enter}.5{Enter}2{Enter}{Enter}", ShowingInductanceResult, {{"0nH", result(ResultNoCoil)}}},
      {"a20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}{Enter}", ShowingInductanceForm, {}},
      {"b", ShowingWindingsForm, {}},
      {"b{Enter}1{Enter}1{Enter}9999999999{Enter}{Enter}", ShowingWindingsResult,
       {{"0w (= 0nH)", result(ResultNoCoil)},
        {"2147483647w on 2.15e9mm (= 6.79H)", result(ResultShortOfTarget)},
        {"2147483647w on 2.15e9mm (= 6.79H)", result(ResultWithin)}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    RunProgram(row.script);
    EXPECT_EQ(HeadlessShowing(), row.showing);
    std::vector<std::string> labelled, noted, want;
    for (const TextRun& run : HeadlessShownText()) {
      if (run.note.meaning == MeaningDiagramLabel) labelled.push_back(run.text);
      else if (run.note != TextNote{})
        noted.push_back(run.text + " " + std::to_string(run.note.meaning) + " " + std::to_string(run.note.limit));
    }
    for (const Note& note : row.notes)
      want.push_back(std::string(note.text) + " " + std::to_string(note.note.meaning) + " " + std::to_string(note.note.limit));
    EXPECT_EQ(noted, want);
    EXPECT_EQ(labelled, row.showing == ShowingQuit ? std::vector<std::string>{} : labels);
  }
}

}  // namespace
