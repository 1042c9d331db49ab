// The stateful drawing operations: viewport, justification, text sizes, the closed screen.
#include <gtest/gtest.h>

#include <string>

#include "graph.h"
#include "graph_state.h"
#include "picture.h"

namespace {

struct DrawnBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Bounding box of all non-black pixels of the screen.
DrawnBox Drawn() {
  const Surface s = ScreenSurface();
  DrawnBox b;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.pixels[y * s.stride + x] != 0) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

class GraphDraw : public ::testing::Test {
 protected:
  void SetUp() override { OpenTestScreen(64, 48); }
  void TearDown() override { ResetGraphState(); }
};

// "HH" covers the full glyph width (columns 0-6) and height (rows 0-6) of both cells, so its box
// gives the text's cell origin: left edge and top edge.
TEST_F(GraphDraw, JustificationPlacesTheCell) {
  struct Row {
    const char* name;
    int h, v, size;
    int left, top;  // expected cell origin for OutTextXY(32, 24, "HH")
  };
  const Row rows[] = {
      {"left, top", LeftText, TopText, 1, 32, 24},
      {"centre, centre", CenterText, CenterText, 1, 32 - 8, 24 - 4},
      {"right, bottom: last column and row on the point", RightText, BottomText, 1, 32 - 15, 24 - 7},
      {"left, centre at size 2", LeftText, CenterText, 2, 32, 24 - 8},
      {"centre, top at size 4", CenterText, TopText, 4, 32 - 32, 24},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpenTestScreen(64, 48);
    SetTextJustify(row.h, row.v);
    SetTextStyle(DefaultFont, HorizDir, row.size);
    OutTextXY(32, 24, "HH");
    const DrawnBox b = Drawn();
    EXPECT_EQ(b.left, row.left);
    EXPECT_EQ(b.top, row.top);
    EXPECT_EQ(b.right, std::min(63, row.left + 8 * row.size + 7 * row.size - 1));
  }
}

TEST_F(GraphDraw, ViewportMovesTheOriginAndClips) {
  SetViewPort(10, 5, 20, 9, true);
  SetColor(Yellow);
  Line(-5, 2, 30, 2);  // row 7 on the screen, x 10..20 only
  SetFillStyle(SolidFill, Green);
  Bar(0, 0, 0, 0);     // the viewport's own corner
  DrawnBox b = Drawn();
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.right, 20);
  EXPECT_EQ(b.top, 5);
  EXPECT_EQ(b.bottom, 7);
  EXPECT_EQ(ScreenSurface().pixels[5 * 64 + 10], Green);
  // Clipping off: still moved, drawn up to the screen edge.
  SetViewPort(10, 5, 20, 9, false);
  Line(-5, 20, 80, 20);
  b = Drawn();
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(b.right, 63);
  EXPECT_EQ(b.bottom, 25);
}

TEST_F(GraphDraw, EveryDrawingCountsAndNothingIsDrawnWhileClosed) {
  const std::uint64_t start = Graph().revision;
  SetColor(Yellow);  // state only
  Line(0, 0, 5, 5);
  Bar(1, 1, 2, 2);
  PieSlice(20, 20, 0, 90, 5);
  Arc(20, 20, 0, 90, 5);
  FillEllipse(30, 30, 3, 2);
  OutTextXY(40, 10, "x");
  EXPECT_EQ(Graph().revision, start + 6);
  Graph().open = false;
  std::fill(Graph().framebuffer.begin(), Graph().framebuffer.end(), 0);
  Line(0, 0, 5, 5);
  Bar(1, 1, 2, 2);
  OutTextXY(40, 10, "x");
  EXPECT_EQ(Graph().revision, start + 6);
  EXPECT_EQ(Drawn().right, -1);
}

TEST_F(GraphDraw, LineStylesAndFillStylesComeFromTheState) {
  SetColor(Yellow);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 0, 7, 0);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(0, 3, 7, 3);
  SetFillStyle(CloseDotFill, LightGreen);
  Bar(0, 8, 7, 9);  // row 8: 88 -> dots at x 0 and 4; row 9: clear
  const Surface s = ScreenSurface();
  std::string rows;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 8; ++x) rows += ".123456789ABCDEF"[s.pixels[y * 64 + x]];
    rows += '\n';
  }
  EXPECT_EQ(rows, Rows({"EE..EE..", "........", "EEEEEEEE", "EEEEEEEE", "EEEEEEEE", "........",
                        "........", "........", "A...A...", "........"}));
}

}  // namespace
