// Start-up: screen sizes, failure texts and exit codes, the frame; the painting operations.
#include <gtest/gtest.h>

#include "frame.h"
#include "graph.h"
#include "graph_state.h"
#include "menus.h"
#include "session.h"
#include "golden.h"

namespace {

int PixelAt(int x, int y) { return Graph().framebuffer[std::size_t(y) * Graph().width + x]; }

TEST(StartUp, RefusesScreensBelow640By480) {
  struct Row { const char* name; int width, height; const char* firstLine; };
  const Row rows[] = {
      {"640x350", 640, 350, "Graphic resolution of this system is only 640 by 350 dots."},
      {"639x480", 639, 480, "Graphic resolution of this system is only 639 by 480 dots."},
      {"1024x479", 1024, 479, "Graphic resolution of this system is only 1024 by 479 dots."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The program stops in OpenGraphicsScreen, before any key is asked for.
    const SessionResult result = RunProgram("", {row.width, row.height, true});
    EXPECT_TRUE(result.end.exited);
    EXPECT_EQ(result.end.exitCode, 1);
    EXPECT_FALSE(Graph().open) << "graphics must be closed again";
    const std::vector<std::string> expected = {
        row.firstLine, "A minimal graphic resolution of 640 by 480 dots is required !"};
    EXPECT_EQ(HeadlessConsoleLines(), expected);
  }
}

TEST(StartUp, AcceptsScreensFrom640By480AndCentresOnThem) {
  struct Row { const char* name; int width, height, maxX, maxY, centerX; };
  const Row rows[] = {
      {"640x480", 640, 480, 639, 479, 319},
      {"1024x768", 1024, 768, 1023, 767, 511},
      {"641x481", 641, 481, 640, 480, 320},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SessionResult result = RunSession("", OpenScreen, {row.width, row.height, true});
    EXPECT_TRUE(result.end.exited);
    EXPECT_EQ(result.end.exitCode, 0);
    EXPECT_EQ(MaxX, row.maxX);
    EXPECT_EQ(MaxY, row.maxY);
    EXPECT_EQ(CenterX, row.centerX);
    EXPECT_TRUE(HeadlessConsoleLines().empty());
    EXPECT_TRUE(ShowsAt(result, 40, "Turnwise V1.0", Yellow)) << RowText(result, 40);
  }
}

// On a larger screen the frame is the 640 x 480 one moved right to CenterX, in the top 480 rows.
TEST(StartUp, LargeScreenFrameIsTheSmallOneCentredAtTheTop) {
  RunSession("", OpenScreen);
  const std::vector<std::uint8_t> small = Graph().framebuffer;
  RunSession("", OpenScreen, {1024, 768, true});
  const int shift = 511 - 319;
  int wrong = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const int sx = x - shift;
      const bool inside = y < 480 && sx >= 0 && sx < 640;
      const int expected = inside ? small[std::size_t(y) * 640 + sx] : int(Black);
      wrong += PixelAt(x, y) != expected;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(StartUp, NoDisplayReportsTheGraphicsError) {
  const SessionResult result = RunProgram("", {640, 480, false});
  EXPECT_TRUE(result.end.exited);
  EXPECT_EQ(result.end.exitCode, 1);
  const std::vector<std::string> expected = {"Graphic error detected : " + GraphErrorMsg(GrNotDetected)};
  EXPECT_EQ(HeadlessConsoleLines(), expected);
}

TEST(StartUp, FrameMatchesGolden) {
  RunSession("", OpenScreen);
  EXPECT_TRUE(MatchesGolden(ScreenSurface(), "startup_frame"));
}

TEST(KeyHint, KeyNamesInAngleBracketsAreGreen) {
  struct Row { const char* hint; const char* cells; };
  const Row rows[] = {
      {"Select with <A> - <B> - <C> or press <Esc> to exit program",
       "yyyyyy.yyyy.ggg.y.ggg.y.ggg.yy.yyyyy.ggggg.yy.yyyy.yyyyyyy"},
      {"Press any key to continue", "yyyyy.yyy.yyy.yy.yyyyyyyy"},
      {"keep <green to the end", "yyyy.gggggg.gg.ggg.ggg"},  // "<" without ">"
      {"a> b <c> d", "yy.y.ggg.y"},                          // ">" that closes nothing stays yellow
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hint);
    const SessionResult result = RunSession("", [&] {
      OpenScreen();
      SetTextStyle(DefaultFont, HorizDir, 1);
      ClearPromptBar();
      ShowKeyHint(CenterX, 448, row.hint);
      EXPECT_EQ(Graph().colour, Yellow);
      return 0;
    });
    EXPECT_EQ(RowText(result, 448), row.hint);
    EXPECT_EQ(RowColours(result, 448), row.cells);
  }
}

// Every information screen, then ClearInfoText: rows 285 to 390 are plain blue again.
TEST(InfoText, ClearInfoTextLeavesNoRemains) {
  void (*const screens[])() = {ShowFeatures, ShowAbout, ShowSpecialCalcs};
  for (auto show : screens) {
    RunSession("", [&] {
      OpenScreen();
      ClearWorkArea();
      SetTextJustify(CenterText, CenterText);
      SetTextStyle(DefaultFont, HorizDir, 1);
      show();
      ClearInfoText();
      EXPECT_EQ(Graph().colour, Yellow);
      return 0;
    });
    int notBlue = 0;
    for (int y = 277; y <= 398; ++y)
      for (int x = CenterX - 300; x <= CenterX + 300; ++x) notBlue += PixelAt(x, y) != Blue;
    EXPECT_EQ(notBlue, 0);
  }
}

}  // namespace
