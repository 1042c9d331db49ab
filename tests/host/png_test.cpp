// PNG files: palette pictures written and read back exactly; foreign colours refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "png_write.h"

namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "/turnwise_" + name; }

// A 16x12 picture using every colour, with a stride wider than the picture.
struct Picture {
  static constexpr int Width = 16, Height = 12, Stride = 20;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(Stride * Height, 0xEE);
  Picture() {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) pixels[y * Stride + x] = std::uint8_t((x + 3 * y) % 16);
  }
  Surface surface() { return {pixels.data(), Width, Height, Stride}; }
  std::uint8_t at(int x, int y) const { return pixels[y * Stride + x]; }
};

TEST(Png, RoundTripKeepsEveryIndex) {
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    Picture picture;
    const std::string path = TempPath("round_trip.png");
    ASSERT_TRUE(WritePng(path, picture.surface(), scale));
    std::vector<std::uint8_t> read;
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPng(path, read, width, height));
    ASSERT_EQ(width, Picture::Width * scale);
    ASSERT_EQ(height, Picture::Height * scale);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(read[std::size_t(y * width + x)], picture.at(x / scale, y / scale)) << x << "," << y;
  }
}

TEST(Png, RefusesColoursOutsideThePalette) {
  // An RGB file whose second pixel is almost, not exactly, VGA blue.
  const std::uint8_t rgb[] = {0, 0, 0, 0, 0, 0xAB};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGB;
  const std::string path = TempPath("foreign.png");
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb, 0, nullptr));
  std::vector<std::uint8_t> read;
  int width = 0, height = 0;
  EXPECT_FALSE(ReadPng(path, read, width, height));
  EXPECT_FALSE(ReadPng(TempPath("missing.png"), read, width, height));
}

}  // namespace
