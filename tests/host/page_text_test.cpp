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
                                        "Calculate inductance : 315nH (red: out of limits)",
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
      {150, 73, 12, 1, "count windings here", {MeaningDiagramLabel}},
  };
  EXPECT_EQ(PageTextLines(runs), (Lines{"count windings here", "Total coil length L (mm) : 20",
                                        "Calculate number of windings : 40w (= 7.03\xC2\xB5H) (yellow: within limits)",
                                        "Optimizing number of windings : 5w (L = 2.5mm) 0nH (red: out of limits)",
                                        "Optimizing total coil length : _"}));
}

}  // namespace
