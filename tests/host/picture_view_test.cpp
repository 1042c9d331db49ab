// Placement, changed part, scaling and window fitting of the picture in a window.
#include <gtest/gtest.h>

#include <vector>

#include "picture_view.h"

namespace {

bool Same(Rect a, Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
std::string Text(Rect r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

TEST(PictureTarget, LargestWholeFactorCentredOrWholePictureScaledDown) {
  struct Case { const char* name; int w, h; Rect want; };
  const Case cases[] = {
      {"exact", 640, 480, {0, 0, 640, 480}},
      {"just short of twice", 1279, 959, {319, 239, 640, 480}},
      {"1920x1080 takes 2", 1920, 1080, {320, 60, 1280, 960}},
      {"3840x2160 takes 4", 3840, 2160, {640, 120, 2560, 1920}},
      {"height limits", 3000, 960, {860, 0, 1280, 960}},
      {"narrower: scaled down whole", 320, 480, {0, 120, 320, 240}},
      {"lower: scaled down whole", 640, 240, {160, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect got = PictureTarget(c.w, c.h, 640, 480);
    EXPECT_TRUE(Same(got, c.want)) << Text(got);
  }
}

TEST(ChangedRect, BoundsEveryDifferingPixelAndNothingWhenEqual) {
  std::vector<std::uint8_t> a(8 * 6, 1), b = a;
  const PictureImage sa{a.data(), 8, 6, 8}, sb{b.data(), 8, 6, 8};
  EXPECT_EQ(ChangedRect(sa, sb).w, 0);
  b[1 * 8 + 6] = 2;
  b[4 * 8 + 2] = 3;
  EXPECT_TRUE(Same(ChangedRect(sa, sb), {2, 1, 5, 4})) << Text(ChangedRect(sa, sb));
  b.assign(b.size(), 1);
  b[5 * 8 + 7] = 0;  // the last pixel
  EXPECT_TRUE(Same(ChangedRect(sa, sb), {7, 5, 1, 1}));
}

// Scales a 4x3 picture (pixel value = its index) with the whole ScaleInto path and reads it back.
std::vector<std::uint32_t> Scaled(int outW, int outH, Rect part, std::vector<std::uint32_t> out = {}) {
  std::vector<std::uint8_t> pixels(12);
  for (int i = 0; i < 12; ++i) pixels[std::size_t(i)] = std::uint8_t(i);
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = std::uint32_t(100 + i);
  if (out.empty()) out.assign(std::size_t(outW * outH), 0);
  const Rect target = PictureTarget(outW, outH, 4, 3);
  ScaleInto(PictureImage{pixels.data(), 4, 3, 4}, target, OutputOf(part, target, 4, 3), colours, out.data(), outW);
  return out;
}

TEST(ScaleInto, EachOutputPixelIsItsNearestPicturePixel) {
  // Factor 2 in a 10x6 output: the picture at x 1..8, every pixel doubled both ways, borders untouched.
  const std::vector<std::uint32_t> out = Scaled(10, 6, {0, 0, 4, 3});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const std::uint32_t want = x < 1 || x > 8 ? 0 : std::uint32_t(100 + (y / 2) * 4 + (x - 1) / 2);
      EXPECT_EQ(out[std::size_t(y * 10 + x)], want);
    }
}

TEST(ScaleInto, AChangedPartTouchesOnlyItsOwnOutputPixels) {
  const std::vector<std::uint32_t> whole = Scaled(10, 6, {0, 0, 4, 3});
  std::vector<std::uint32_t> marked(60, 7);
  const std::vector<std::uint32_t> part = Scaled(10, 6, {2, 1, 1, 1}, marked);  // picture pixel (2,1)
  for (int i = 0; i < 60; ++i) {
    const int x = i % 10, y = i / 10;
    const bool inside = x >= 5 && x <= 6 && y >= 2 && y <= 3;
    EXPECT_EQ(part[std::size_t(i)], inside ? whole[std::size_t(i)] : 7u) << x << "," << y;
  }
}

TEST(ScaleInto, ScaledDownShowsTheWholePictureCorners) {
  const std::vector<std::uint32_t> out = Scaled(2, 2, {0, 0, 4, 3});  // 2x1 at y 0
  EXPECT_EQ(out[0], 100u);      // the top-left picture pixel
  EXPECT_EQ(out[1], 102u);
}

TEST(FitWindow, LargestWholeFactorWithTheFrameCentredOnTheCurrentScreen) {
  struct Case { const char* name; Rect screen, usable; Frame frame; Rect want; };
  const Case cases[] = {
      {"1920x1080 with a frame: factor 2", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {20, 1, 1, 1},
       {320, 69, 1280, 960}},
      {"a panel leaves 1600x1180 of 1600x1200: factor 2", {0, 0, 1600, 1200}, {0, 0, 1600, 1180}, {},
       {160, 120, 1280, 960}},
      {"stale larger usable area after a smaller resolution", {0, 0, 1024, 768}, {0, 0, 3840, 2160}, {},
       {192, 144, 640, 480}},
      {"second screen to the right", {1920, 0, 1920, 1200}, {1920, 0, 1920, 1200}, {}, {2240, 120, 1280, 960}},
      {"too small for even once: none", {0, 0, 600, 400}, {0, 0, 600, 400}, {}, {}},
      {"640x480 exactly: without a frame at the corner", {0, 0, 640, 480}, {0, 0, 640, 480}, {}, {0, 0, 640, 480}},
      {"640x480 with a frame: none (the bottom would be off the screen)", {0, 0, 640, 480}, {0, 0, 640, 480},
       {20, 1, 1, 1}, {}},
      {"a panel leaves too little of 640x480: none", {0, 0, 640, 480}, {0, 0, 640, 456}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect got = FitWindow(c.screen, c.usable, c.frame, 640, 480);
    EXPECT_TRUE(Same(got, c.want)) << Text(got);
  }
}

}  // namespace

namespace {

// The picture pixel the X server's nearest-neighbour scaling (pixman) shows at each of `count`
// output pixels from output pixel `first` on: the first centre transformed exactly and rounded to
// 16.16, less the smallest step (so that a centre on an edge goes to the lower pixel), then the
// step added pixel by pixel. True when every one is the pixel a whole factor f covers.
bool ServerSamplesExactly(int factor, std::int32_t step, int first, int count) {
  const std::int64_t centre = std::int64_t(first) * 65536 + 32768;
  std::int64_t v = ((centre >> 16) * step) + (((centre & 0xFFFF) * step + 0x8000) >> 16) - 1;
  for (int i = first; i < first + count; ++i, v += step)
    if ((v >> 16) != i / factor) return false;
  return true;
}

}  // namespace

// Whether the server shows a picture of `size` pixels at `factor` exactly, starting at any pixel.
bool ServerScalesExactly(int size, int factor) {
  const std::int32_t step = ScaleStep(size, size * factor);
  // Any part of the picture may be sent alone: it starts at a picture pixel's first output pixel.
  for (int p = 0; p < size; ++p)
    if (!ServerSamplesExactly(factor, step, p * factor, (size - p) * factor)) return false;
  return true;
}

TEST(ScaleStep, EveryWholeFactorUpToTheLargestExactOneShowsEachPictureColumnAndRowExactly) {
  for (int factor = 1; factor <= MaxExactStepFactor; ++factor) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    EXPECT_TRUE(ServerScalesExactly(640, factor));
    EXPECT_TRUE(ServerScalesExactly(480, factor));
  }
  // The next factor is not exact, so the largest is the one named: beyond it the program scales.
  EXPECT_FALSE(ServerScalesExactly(640, MaxExactStepFactor + 1) && ServerScalesExactly(480, MaxExactStepFactor + 1));
  // The step the server was first given, truncated, drifts by a pixel within a row at factor 9.
  EXPECT_FALSE(ServerSamplesExactly(9, 65536 / 9, 0, 640 * 9));
}

TEST(ChangedBands, EachRunOfDifferingRowsWithItsColumnsAndCloseRunsJoined) {
  std::vector<std::uint8_t> a(10 * 12, 1), b = a;
  const PictureImage sa{a.data(), 10, 12, 10}, sb{b.data(), 10, 12, 10};
  EXPECT_TRUE(ChangedBands(sa, sb, 2).empty());
  b[1 * 10 + 6] = 2;  // rows 1-2, columns 3-6
  b[2 * 10 + 3] = 2;
  b[4 * 10 + 8] = 2;  // one equal row after row 2: joined with gap 2, apart with gap 1
  b[9 * 10 + 0] = 2;  // far below: always its own
  const std::vector<Rect> apart = ChangedBands(sa, sb, 1), joined = ChangedBands(sa, sb, 2);
  ASSERT_EQ(apart.size(), 3u);
  EXPECT_TRUE(Same(apart[0], {3, 1, 4, 2})) << Text(apart[0]);
  EXPECT_TRUE(Same(apart[1], {8, 4, 1, 1})) << Text(apart[1]);
  EXPECT_TRUE(Same(apart[2], {0, 9, 1, 1})) << Text(apart[2]);
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_TRUE(Same(joined[0], {3, 1, 6, 4})) << Text(joined[0]);
  EXPECT_TRUE(Same(joined[1], {0, 9, 1, 1})) << Text(joined[1]);
}
