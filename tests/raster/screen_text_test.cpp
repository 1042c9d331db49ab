// Reading text back from the screen's pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph.h"
#include "graph_state.h"
#include "main_screen.h"
#include "picture.h"
#include "raster.h"
#include "screen_text.h"

namespace {

constexpr int CenterX = 319;

class ScreenText : public ::testing::Test {
 protected:
  void SetUp() override { OpenBlueTestScreen(640, 480); }
  void TearDown() override { ResetGraphState(); }
  static std::string Listing() { return ScreenTextListing(ReadScreenText(ScreenSurface())); }
  static void Text(int colour, int h, int v, int size, int x, int y, const std::string& text) {
    SetColor(colour);
    SetTextJustify(h, v);
    SetTextStyle(DefaultFont, HorizDir, size);
    OutTextXY(x, y, text);
  }
};

TEST_F(ScreenText, ColoursSizesAndJustificationsReadAsRuns) {
  Text(Yellow, LeftText, TopText, 1, 3, 5, "Hello, world!");        // odd offsets
  Text(LightRed, CenterText, CenterText, 2, 320, 100, "1.78\xE6H");  // size 2, with the micro sign
  Text(LightGreen, RightText, BottomText, 4, 600, 300, "Q u i t ?");
  Text(White, LeftText, CenterText, 1, 101, 101, "{[(jpgqy_)]} ~^`|@#$&*");
  EXPECT_EQ(Listing(),
            "9 3 14 1 |Hello, world!|\n"
            "100 272 12 2 |1.78µH|\n"
            "101 101 15 1 |{[(jpgqy_)]} ~^`|@#$&*|\n"
            "285 313 10 4 |Q u i t ?|\n");
}

TEST_F(ScreenText, TheMainScreenReadsBackExactly) {
  DrawMainScreen(CenterX);
  EXPECT_EQ(Listing(),
            "40 215 14 2 |Turnwise V1.0|\n"
            "80 139 10 1 |single layer coil calculations (Quarn - 1998)|\n"
            "127 315 12 1 |L|\n"
            "150 73 12 1 |count windings here|\n"
            "190 408 12 1 |D|\n"
            "257 306 12 1 |d|\n"
            "257 355 12 1 |a|\n"
            "330 159 10 1 |A|\n"
            "330 175 14 1 |: calculate inductance from dimensions|\n"
            "360 159 10 1 |B|\n"
            "360 175 14 1 |: calculate dimensions from inductance|\n"
            "390 159 10 1 |C|\n"
            "390 175 14 1 |: more about Turnwise|\n"
            "448 87 14 1 |Select with     -     -     or press       to exit program|\n"
            "448 183 10 1 |<A>   <B>   <C>          <Esc>|\n");
}

TEST_F(ScreenText, ErasedTextIsGoneAndLongBlankStretchesSplitRuns) {
  Text(Yellow, CenterText, CenterText, 1, CenterX, 330, "A : calculate inductance from dimensions");
  Text(Blue, CenterText, CenterText, 1, CenterX, 330, std::string(40, '\xDB'));
  // 16 blanks stay inside a run, 17 end it.
  Text(Yellow, LeftText, TopText, 1, 40, 200, "a" + std::string(16, ' ') + "b" + std::string(17, ' ') + "c");
  // Blanks that hold pixels of the colour (here a stray dot) are no blanks: the run ends there.
  Text(Yellow, LeftText, TopText, 1, 40, 240, "x   y");
  RasterPixel(ScreenSurface(), SurfaceClip(ScreenSurface()), 40 + 8 + 3, 243, Yellow);
  EXPECT_EQ(Listing(),
            "204 40 14 1 |a                b|\n"
            "204 320 14 1 |c|\n"
            "244 40 14 1 |x|\n"
            "244 72 14 1 |y|\n");
}

TEST_F(ScreenText, ShapesGiveNoFalseTextAndTextOverShapesStillReads) {
  SetColor(Yellow);
  SetLineStyle(DottedLn, 0, NormWidth);
  for (int i = 0; i < 12; ++i) Line(20 + 15 * i, 20, 40 + 15 * i + 3 * i, 180);  // dotted, all slopes
  Line(10, 100, 630, 104);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(10, 190, 630, 190);
  Arc(500, 100, 0, 360, 40);
  SetLineStyle(SolidLn, 0, NormWidth);
  for (int r = 2; r <= 12; ++r) Arc(300 + 26 * (r - 2), 300, 0, 360, r);
  SetFillStyle(CloseDotFill, Yellow);
  for (int r = 3; r <= 9; ++r) FillEllipse(40 + 30 * r, 400, r, r);
  SetFillStyle(SolidFill, Yellow);
  Bar(20, 250, 120, 350);                     // a filled block is no row of full blocks
  SetFillStyle(SolidFill, Green);
  Bar(400, 420, 600, 460);
  EXPECT_EQ(Listing(), "");
  Text(Yellow, LeftText, TopText, 1, 420, 430, "on a bar");  // yellow on green
  Text(Green, LeftText, TopText, 2, 60, 92, "gap");          // green over the yellow lines
  EXPECT_EQ(Listing(),
            "100 60 2 2 |gap|\n"
            "434 420 14 1 |on a bar|\n");
}

TEST(Cp437ToUtf8, MicroBlockAndTheUpperHalf) {
  EXPECT_EQ(Cp437ToUtf8("1.78\xE6H"), "1.78µH");
  EXPECT_EQ(Cp437ToUtf8("\xDB\xDB"), "██");
  EXPECT_EQ(Cp437ToUtf8("\x80\xFE\x7F plain ~"), "Ç■⌂ plain ~");
}

}  // namespace
