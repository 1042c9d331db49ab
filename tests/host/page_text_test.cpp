// The page's text of a picture: rows merged and tidied, results with the meaning of their colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_text.h"

namespace {

using Lines = std::vector<std::string>;

constexpr TextNote Within{MeaningResult, ResultWithin};

TEST(PageText, RowsOfAResultScreen) {
  // The runs of the inductance form's red result as the screen hands them over.
  const std::vector<TextRun> runs = {
      {40, 215, 14, 2, "Turnwise V1.0", {}},
      {345, 99, 14, 1, "Number of windings W          :", {}},
      {345, 354, 14, 1, "3", {}},
      {360, 99, 14, 1, "Calculate inductance          :", {}},
      {360, 354, 12, 1, "315nH", {MeaningResult, ResultTooShort}},
      {448, 35, 14, 1, "Press         for next calculation or       to return to previous menue", {}},
      {448, 83, 10, 1, "<Enter>", {}},
      {448, 339, 10, 1, "<Esc>", {}},
  };
  EXPECT_EQ(PageTextLines(runs), (Lines{"Turnwise V1.0", "Number of windings W : 3",
                                        "Calculate inductance : 315nH (red: short coil: L > 0.3D broken)",
                                        "Press <Enter> for next calculation or <Esc> to return to previous menue"}));
}

TEST(PageText, OnlyResultsSayWhatTheirColourMeans) {
  const std::vector<TextRun> runs = {
      {360, 99, 14, 1, "Calculate number of windings  :", {}},
      {360, 354, 14, 1, "40w (= 7.03\xE6H)", Within},
      {375, 99, 14, 1, "Optimizing number of windings :", {}},
      {375, 354, 12, 1, "5w (L = 2.5mm) 0nH", {MeaningResult, ResultShortOfTarget}},
      {390, 99, 14, 1, "Optimizing total coil length  :", {}},
      {390, 354, 14, 1, "_", {}},                        // the cursor, no result
      {300, 99, 14, 1, "Total coil length L (mm)      :", {}},
      {300, 354, 12, 1, "20", {}},                       // a typed value: no result, whatever its colour
  };
  EXPECT_EQ(PageTextLines(runs), (Lines{"Total coil length L (mm) : 20",
                                        "Calculate number of windings : 40w (= 7.03\xC2\xB5H) (yellow: within limits)",
                                        "Optimizing number of windings : 5w (L = 2.5mm) 0nH (red: falls short of the wanted inductance)",
                                        "Optimizing total coil length : _"}));
}

// Each way the screen marks a result outside the limits, named.
TEST(PageText, TheBrokenLimitIsNamed) {
  const struct {
    ResultLimit limit;
    const char* says;
  } rows[] = {{ResultTooShort, "(red: short coil: L > 0.3D broken)"}, {ResultWideGaps, "(red: gap: a < 4d broken)"},
              {ResultNoCoil, "(red: no coil at all)"}, {ResultShortOfTarget, "(red: falls short of the wanted inductance)"}};
  for (const auto& row : rows) {
    const std::vector<TextRun> runs = {{360, 99, 14, 1, "Calculate inductance          :", {}},
                                       {360, 354, 12, 1, "0nH", {MeaningResult, row.limit}}};
    EXPECT_EQ(PageTextLines(runs), (Lines{std::string("Calculate inductance : 0nH ") + row.says}));
  }
}

// The coil diagram's labels are left out; the quit prompt's letters read as the word.
TEST(PageText, NoDiagramLabelsAndQuitAsAWord) {
  const std::vector<TextRun> runs = {
      {40, 215, 14, 2, "Turnwise V1.0", {}},
      {150, 73, 12, 1, "count windings here", {MeaningDiagramLabel}},
      {130, 313, 12, 1, "L", {MeaningDiagramLabel}},
      {178, 408, 12, 1, "D", {MeaningDiagramLabel}},
      {228, 172, 12, 4, "Q u i t ?", {MeaningSpacedWord}},
  };
  EXPECT_EQ(PageTextLines(runs), (Lines{"Turnwise V1.0", "Quit?"}));
}

}  // namespace
