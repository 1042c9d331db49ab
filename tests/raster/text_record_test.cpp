// The drawing layer's record of its text: what each drawing does to the text under it, held to the
// screen-text reader on the same pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graph.h"
#include "graph_state.h"
#include "picture.h"
#include "screen_text.h"

namespace {

void Text(int colour, int size, int x, int y, const std::string& text, TextNote note = {}) {
  SetColor(colour);
  SetTextJustify(LeftText, TopText);
  SetTextStyle(DefaultFont, HorizDir, size);
  OutTextNoted(x, y, text, note);
}

void Blocks(int x, int y, int count) { Text(Blue, 1, x, y, std::string(std::size_t(count), '\xDB')); }

// Each scene drawn on a blue screen, then the record's runs, which must be what the pixels show.
struct Scene {
  const char* name;
  std::function<void()> draw;
  const char* runs;  // ScreenTextListing of the record
};

const Scene Scenes[] = {
    {"erased by blocks on its grid and off it",
     [] {
       Text(Yellow, 1, 40, 40, "Inductance");
       Blocks(40, 40, 4);
       Text(Yellow, 1, 40, 60, "windings");
       Blocks(40 + 8 * 5 + 4, 60, 1);  // half over "n", half over "g"
     },
     // What is left of the "n" and the "g" is no text, and no blank either.
     "44 72 14 1 |ctance|\n"
     "64 40 14 1 |windi|\n"
     "64 96 14 1 |s|\n"},
    {"overdrawn by bars",
     [] {
       Text(Yellow, 1, 40, 40, "abcdefgh");
       SetFillStyle(SolidFill, Blue);
       Bar(56, 38, 71, 50);
       Text(LightRed, 2, 200, 100, "RED");
       SetFillStyle(SolidFill, LightRed);
       Bar(190, 95, 260, 99);  // the rows above the glyphs, in their colour
       Text(Yellow, 1, 300, 200, "kept");
       SetFillStyle(SolidFill, LightGreen);
       Bar(300, 209, 340, 220);  // another colour, below the cell
       SetFillStyle(CloseDotFill, Yellow);
       Bar(400, 300, 407, 307);  // dots of the glyph's colour on its clear pixels
       Text(Yellow, 1, 400, 300, "o");
       Bar(400, 300, 407, 307);
     },
     "44 40 14 1 |ab  efgh|\n"
     "204 300 14 1 |kept|\n"},
    {"repainted in another colour",
     [] {
       Text(Yellow, 1, 40, 40, "Press <Enter> now");
       Text(LightGreen, 1, 40, 40, "      <Enter>    ");
       Text(Yellow, 1, 40, 80, "was L > 0.3D");
       Text(LightRed, 1, 40, 80, "    L");
     },
     "44 40 14 1 |Press         now|\n"
     "44 88 10 1 |<Enter>|\n"
     "84 40 14 1 |was   > 0.3D|\n"
     "84 72 12 1 |L|\n"},
    {"drawn again in its colour",
     [] {
       Text(Yellow, 1, 40, 40, "a");
       Text(Yellow, 1, 40, 40, "b");  // both spoiled: each glyph's pixels fall on the other's clear ones
       Text(Yellow, 1, 40, 60, "same");
       Text(Yellow, 1, 40, 60, "same");
       Text(Yellow, 1, 44, 80, "x");  // half a cell from a glyph of its colour: both spoiled
       Text(Yellow, 1, 48, 80, "y");
       Text(Yellow, 1, 100, 80, "_");  // the cursor just above a glyph's top row
       Text(Yellow, 1, 100, 88, "T");
     },
     "64 40 14 1 |same|\n"},
    {"lines and round shapes",
     [] {
       Text(Yellow, 1, 40, 40, "crossed");
       SetColor(LightRed);
       Line(56, 30, 56, 60);  // through the "o"
       Text(Yellow, 1, 40, 80, "under");
       SetColor(Yellow);
       Line(0, 79, 639, 79);  // the row just above, beside the top font row of the "d" alone
       Text(Yellow, 1, 40, 120, "beside");
       SetColor(LightRed);
       Line(0, 127, 639, 127);  // the bottom font row, clear in "beside": another colour there spoils nothing
       Text(Yellow, 1, 200, 200, "round");
       SetFillStyle(SolidFill, Blue);
       SetColor(Yellow);
       FillEllipse(200, 204, 6, 6);
       PieSlice(240, 196, 180, 270, 4);
       Arc(232, 204, 0, 360, 2);
     },
     "44 40 14 1 |cr|\n"
     "44 64 14 1 |ssed|\n"
     "84 40 14 1 |un|\n"
     "84 64 14 1 |er|\n"
     "124 40 14 1 |beside|\n"
     "204 208 14 1 |ou|\n"},
    {"clipped, off the screen, in the ground colours, blank",
     [] {
       SetViewPort(0, 0, 639, 479, true);
       Text(Yellow, 1, 636, 40, "cut");
       Text(Yellow, 1, 40, 476, "low");
       Text(Yellow, 1, -4, 60, "left");
       SetViewPort(100, 100, 203, 200, true);
       Text(Yellow, 1, 0, 0, "viewport");  // absolute x 100 .. 163: all inside; 204 on clipped
       Text(Yellow, 1, 100, 0, "edge");
       SetViewPort(0, 0, 639, 479, true);
       Text(Black, 1, 40, 300, "black");
       Text(Blue, 1, 40, 320, "blue");
       Text(Yellow, 1, 40, 340, std::string("  \x01\x7F  "));  // blank and undesigned glyphs
     },
     "64 4 14 1 |eft|\n"
     "104 100 14 1 |viewport|\n"},
    {"runs: blanks, other grids, sizes",
     [] {
       Text(Yellow, 1, 40, 40, "a" + std::string(16, ' ') + "b" + std::string(17, ' ') + "c");
       Text(Yellow, 1, 40, 60, "x   y");
       Text(Yellow, 1, 60, 60, ".");  // another grid, in the blanks between x and y
       Text(LightGreen, 2, 40, 100, "big");
       Blocks(48, 100, 2);  // size-1 blocks over the middle of the size-2 "b" and "i"
       Text(LightRed, 4, 300, 100, "Q u");
     },
     "44 40 14 1 |a                b|\n"
     "44 320 14 1 |c|\n"
     "64 40 14 1 |x|\n"
     "64 60 14 1 |.|\n"
     "64 72 14 1 |y|\n"
     "108 72 10 2 |g|\n"
     "116 300 12 4 |Q u|\n"},
};

TEST(TextRecord, EachDrawingLeavesTheTextTheScreenShows) {
  for (const Scene& scene : Scenes) {
    SCOPED_TRACE(scene.name);
    OpenBlueTestScreen(640, 480);
    scene.draw();
    const std::vector<TextRun> runs = VisibleRuns(Graph().text);
    EXPECT_EQ(ScreenTextListing(runs), scene.runs);
    EXPECT_EQ(TextMismatch(runs, ScreenSurface()), "");
  }
  ResetGraphState();
}

// Where the screen-text reader would join them, the record keeps texts of different notes apart.
TEST(TextRecord, NotesGoWithTheirGlyphsAndSplitRuns) {
  OpenBlueTestScreen(640, 480);
  const TextNote label{MeaningDiagramLabel}, result{MeaningResult, ResultTooShort};
  Text(LightRed, 1, 40, 40, "ab", label);
  Text(LightRed, 1, 56, 40, "cd", result);  // the same grid, another note: a run of its own
  Text(LightRed, 1, 40, 40, "a");           // drawn again where it stands: the new note
  const std::vector<TextRun> runs = VisibleRuns(Graph().text);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[0].note, TextNote{});
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].note, label);
  EXPECT_EQ(runs[2].text, "cd");
  EXPECT_EQ(runs[2].note, result);
  ResetGraphState();
}

}  // namespace
