#include "golden.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "png_write.h"

namespace {

constexpr std::uint8_t DiffSame = 8;      // dark gray: equal pixel that is not black
constexpr std::uint8_t DiffChanged = 12;  // light red: differing pixel

bool Recording() {
  const char* value = std::getenv("TURNWISE_RECORD_GOLDENS");
  return value != nullptr && std::string(value) == "1";
}

void MakeParent(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}

}  // namespace

std::string GoldenPath(const std::string& name) { return std::string(TURNWISE_GOLDEN_DIR) + "/" + name + ".png"; }

std::string GoldenOutputPath(const std::string& name, const std::string& suffix) {
  return std::string(TURNWISE_GOLDEN_OUT_DIR) + "/" + name + suffix;
}

::testing::AssertionResult MatchesGolden(const Surface& screen, const std::string& name) {
  const std::string golden = GoldenPath(name);
  if (Recording()) {
    MakeParent(golden);
    if (!WritePng(golden, screen)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "recorded " << golden;
  }
  std::vector<std::uint8_t> expected;
  int width = 0, height = 0;
  if (!ReadPng(golden, expected, width, height))
    return ::testing::AssertionFailure() << "no readable golden " << golden
                                         << " (record it with TURNWISE_RECORD_GOLDENS=1)";

  std::vector<std::uint8_t> diff(std::size_t(screen.width) * std::size_t(screen.height));
  long differing = 0;
  int firstX = -1, firstY = -1, minX = screen.width, minY = screen.height, maxX = -1, maxY = -1;
  const bool sameSize = width == screen.width && height == screen.height;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const std::uint8_t actual = screen.pixels[y * screen.stride + x];
      const bool same = sameSize && expected[std::size_t(y) * std::size_t(width) + std::size_t(x)] == actual;
      diff[std::size_t(y) * std::size_t(screen.width) + std::size_t(x)] =
          same ? (actual == 0 ? 0 : DiffSame) : DiffChanged;
      if (same) continue;
      if (differing++ == 0) firstX = x, firstY = y;
      minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
  }
  if (differing == 0 && sameSize) return ::testing::AssertionSuccess();

  const std::string actualPath = GoldenOutputPath(name, ".actual.png");
  const std::string diffPath = GoldenOutputPath(name, ".diff.png");
  MakeParent(actualPath);
  WritePng(actualPath, screen);
  const Surface diffSurface{diff.data(), screen.width, screen.height, screen.width};
  WritePng(diffPath, diffSurface);
  auto failure = ::testing::AssertionFailure();
  failure << "screen differs from " << golden << "\n";
  if (!sameSize)
    failure << "  golden is " << width << "x" << height << ", screen " << screen.width << "x" << screen.height << "\n";
  else
    failure << "  " << differing << " pixels differ within (" << minX << "," << minY << ")-(" << maxX << "," << maxY
            << "), first at (" << firstX << "," << firstY << ")\n";
  failure << "  actual: " << actualPath << "\n  diff:   " << diffPath;
  return failure;
}
