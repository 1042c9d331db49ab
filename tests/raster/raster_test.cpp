// The rasteriser on small surfaces, checked against pictures ('.' colour 0, hex digits others).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture.h"
#include "raster.h"

namespace {

constexpr int Y = 14;  // yellow: the colour the pictures draw in

struct PictureCase {
  const char* name;
  int width, height;
  std::function<void(const Surface&)> draw;
  std::string expected;
};

void CheckPictures(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas = MakeCanvas(c.width, c.height);
    c.draw(canvas.surface);
    EXPECT_EQ(Picture(canvas.surface), c.expected);
  }
}

ClipRect All(const Surface& s) { return SurfaceClip(s); }

TEST(RasterLine, SolidDottedThickAndClipped) {
  CheckPictures({
      {"shallow solid, both end points", 12, 6,
       [](const Surface& s) { RasterLine(s, All(s), 1, 1, 10, 4, Y, SolidLinePattern, 1); },
       Rows({"............",
             ".EE.........",
             "...EEE......",
             "......EEE...",
             ".........EE.",
             "............"})},
      {"dotted: the pattern starts at the first end point", 16, 3,
       [](const Surface& s) { RasterLine(s, All(s), 15, 1, 0, 1, Y, DottedLinePattern, 1); },
       Rows({"................",
             "..EE..EE..EE..EE",
             "................"})},
      {"thick steep: neighbours left and right", 8, 8,
       [](const Surface& s) { RasterLine(s, All(s), 3, 1, 4, 6, Y, SolidLinePattern, 3); },
       Rows({"........",
             "..EEE...",
             "..EEE...",
             "..EEE...",
             "...EEE..",
             "...EEE..",
             "...EEE..",
             "........"})},
      {"thick flat: neighbours above and below", 10, 6,
       [](const Surface& s) { RasterLine(s, All(s), 1, 2, 8, 3, Y, SolidLinePattern, 3); },
       Rows({"..........",
             ".EEEE.....",
             ".EEEEEEEE.",
             ".EEEEEEEE.",
             ".....EEEE.",
             ".........."})},
      {"clipped to a rectangle, ends far outside the surface", 10, 6,
       [](const Surface& s) { RasterLine(s, ClipRect{2, 1, 6, 4}, -5, 0, 14, 5, Y, SolidLinePattern, 1); },
       Rows({"..........",
             "..........",
             "..EEE.....",
             ".....EE...",
             "..........",
             ".........."})},
  });
}

TEST(RasterBar, EdgesIncludedCornersInAnyOrderAndCloseDotsOnTheScreenGrid) {
  CheckPictures({
      {"solid, corners swapped, clipped at the surface", 8, 5,
       [](const Surface& s) { RasterBar(s, All(s), 9, 3, 5, 1, RasterFill{1, 2}); },
       Rows({"........",
             ".....222",
             ".....222",
             ".....222",
             "........"})},
      // Close dots: rows 88 00 22 00 of absolute pixels; clear bits paint colour 0 over anything.
      {"close dots aligned to absolute x mod 8, y mod 8", 16, 8,
       [](const Surface& s) {
         RasterBar(s, All(s), 0, 0, 15, 7, RasterFill{1, 9});
         RasterBar(s, All(s), 15, 7, 1, 1, RasterFill{CloseDotPattern, Y});
       },
       Rows({"9999999999999999",
             "9...............",
             "9.E...E...E...E.",
             "9...............",
             "9...E...E...E...",
             "9...............",
             "9.E...E...E...E.",
             "9..............."})},
  });
}

TEST(RasterRound, PieSliceQuadrantsArcsAndEllipses) {
  CheckPictures({
      // Quadrant slices: the midpoint circle of radius 4 plus both radii, blue inside.
      {"pie 0..90", 11, 7,
       [](const Surface& s) { RasterPieSlice(s, All(s), 5, 5, 0, 90, 4, RasterFill{1, 1}, Y, 1); },
       Rows({"...........",
             ".....EE....",
             ".....E1EE..",
             ".....E11E..",
             ".....E111E.",
             ".....EEEEE.",
             "..........."})},
      {"pie 180..270", 11, 7,
       [](const Surface& s) { RasterPieSlice(s, All(s), 5, 1, 180, 270, 4, RasterFill{1, 1}, Y, 1); },
       Rows({"...........",
             ".EEEEE.....",
             ".E111E.....",
             "..E11E.....",
             "..EE1E.....",
             "....EE.....",
             "..........."})},
      {"pie 270..360 (an end of 360 is the full turn)", 11, 7,
       [](const Surface& s) { RasterPieSlice(s, All(s), 5, 1, 270, 360, 4, RasterFill{1, 1}, Y, 1); },
       Rows({"...........",
             ".....EEEEE.",
             ".....E111E.",
             ".....E11E..",
             ".....E1EE..",
             ".....EE....",
             "..........."})},
      // A thick corner as in the frame: arc 90..180 of radius 5 meets its two thick lines
      // without a gap or a stray pixel.
      {"thick arc joins thick lines", 16, 12,
       [](const Surface& s) {
         RasterArc(s, All(s), 7, 7, 90, 180, 5, Y, 3);
         RasterLine(s, All(s), 7, 2, 15, 2, Y, SolidLinePattern, 3);
         RasterLine(s, All(s), 2, 7, 2, 11, Y, SolidLinePattern, 3);
       },
       Rows({"................",
             ".....EEEEEEEEEEE",
             "....EEEEEEEEEEEE",
             "...EEEEEEEEEEEEE",
             "..EEEE..........",
             ".EEEE...........",
             ".EEE............",
             ".EEE............",
             ".EEE............",
             ".EEE............",
             ".EEE............",
             ".EEE............"})},
      {"circle: filled, outlined, round", 9, 9,
       [](const Surface& s) { RasterEllipse(s, All(s), 4, 4, 3, 3, RasterFill{1, 2}, Y, 1); },
       Rows({".........",
             "...EEE...",
             "..E222E..",
             ".E22222E.",
             ".E22222E.",
             ".E22222E.",
             "..E222E..",
             "...EEE...",
             "........."})},
      {"ellipse wider than high", 15, 7,
       [](const Surface& s) { RasterEllipse(s, All(s), 7, 3, 6, 2, RasterFill{1, 2}, Y, 1); },
       Rows({"...............",
             "....EEEEEEE....",
             "..EE2222222EE..",
             ".E22222222222E.",
             "..EE2222222EE..",
             "....EEEEEEE....",
             "..............."})},
  });
}

// Pixels of one colour as a set of offsets, to compare shapes.
std::vector<std::pair<int, int>> PixelsOf(const Surface& s, int colour, int cx, int cy) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.pixels[y * s.stride + x] == colour) out.emplace_back(x - cx, y - cy);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RasterRound, RingsAreSymmetricHoleFreeAndNestWithTheirSlices) {
  for (int r = 2; r <= 40; ++r) {
    SCOPED_TRACE("radius " + std::to_string(r));
    const int size = 2 * r + 7, c = r + 3;
    Canvas thick = MakeCanvas(size, size);
    RasterArc(thick.surface, All(thick.surface), c, c, 0, 360, r, Y, 3);
    const auto ring = PixelsOf(thick.surface, Y, c, c);
    // Symmetric under both mirrors and the diagonal.
    for (const auto& [dx, dy] : ring) {
      for (const auto& p : {std::pair{-dx, dy}, std::pair{dx, -dy}, std::pair{dy, dx}})
        ASSERT_TRUE(std::binary_search(ring.begin(), ring.end(), p)) << dx << "," << dy;
    }
    // The thin circles of r - 1, r and r + 1 lie inside the thick ring, and every row and column
    // crosses the ring side in one unbroken run (no hole between the circles).
    for (int k = r - 1; k <= r + 1; ++k) {
      Canvas thin = MakeCanvas(size, size);
      RasterArc(thin.surface, All(thin.surface), c, c, 0, 360, k, Y, 1);
      for (const auto& p : PixelsOf(thin.surface, Y, c, c))
        ASSERT_TRUE(std::binary_search(ring.begin(), ring.end(), p)) << "r" << k;
    }
    const auto inRing = [&ring](int dx, int dy) {
      return std::binary_search(ring.begin(), ring.end(), std::pair{dx, dy});
    };
    for (int dy = 0; dy <= r + 1; ++dy) {
      int runs = 0;
      for (int dx = 0; dx <= r + 2; ++dx)
        if (inRing(dx, dy) && (dx == 0 || !inRing(dx - 1, dy))) ++runs;
      ASSERT_EQ(runs, 1) << "row " << dy;
    }
    // A slice of radius r - 1 with a yellow outline repaints the ring's inside and leaves the
    // ring as it was (the prompt bar corners).
    RasterPieSlice(thick.surface, All(thick.surface), c, c, 180, 270, r - 1, RasterFill{1, 1}, Y, 1);
    RasterPieSlice(thick.surface, All(thick.surface), c, c, 0, 90, r - 1, RasterFill{1, 1}, Y, 1);
    auto after = PixelsOf(thick.surface, Y, c, c);
    std::erase_if(after, [](const auto& p) { return p.first == 0 || p.second == 0; });  // radii
    auto before = ring;
    std::erase_if(before, [](const auto& p) { return p.first == 0 || p.second == 0; });
    ASSERT_EQ(after, before);
  }
}

TEST(RasterText, GlyphPixelsOnlyAtEachSize) {
  CheckPictures({
      {"size 1 and size 2 over a background they leave alone", 26, 17,
       [](const Surface& s) {
         RasterBar(s, All(s), 0, 0, 25, 16, RasterFill{1, 5});
         RasterText(s, All(s), 0, 0, "A", 1, Y);
         RasterText(s, All(s), 9, 0, "b", 2, 10);
       },
       Rows({"55EEE5555AA555555555555555",
             "5E555E555AA555555555555555",
             "E55555E55AA555555555555555",
             "E55555E55AA555555555555555",
             "EEEEEEE55AAAAAAAAAA5555555",
             "E55555E55AAAAAAAAAA5555555",
             "E55555E55AA55555555AA55555",
             "555555555AA55555555AA55555",
             "555555555AA55555555AA55555",
             "555555555AA55555555AA55555",
             "555555555AA55555555AA55555",
             "555555555AA55555555AA55555",
             "555555555AAAAAAAAAA5555555",
             "555555555AAAAAAAAAA5555555",
             "55555555555555555555555555",
             "55555555555555555555555555",
             "55555555555555555555555555"})},
      {"full blocks in the background colour erase text of their length", 18, 9,
       [](const Surface& s) {
         RasterBar(s, All(s), 0, 0, 17, 8, RasterFill{1, 1});
         RasterText(s, All(s), 1, 0, "Wg", 1, Y);
         RasterText(s, All(s), 1, 0, "\xDB\xDB", 1, 1);
       },
       Rows({"111111111111111111",
             "111111111111111111",
             "111111111111111111",
             "111111111111111111",
             "111111111111111111",
             "111111111111111111",
             "111111111111111111",
             "111111111111111111",
             "111111111111111111"})},
      {"size 4 clipped at the surface edge", 12, 6,
       [](const Surface& s) { RasterText(s, All(s), -12, -10, "I", 4, Y); },
       Rows({"EEEE........",
             "EEEE........",
             "EEEE........",
             "EEEE........",
             "EEEE........",
             "EEEE........"})},
  });
}

}  // namespace
