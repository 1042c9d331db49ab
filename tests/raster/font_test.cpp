// The screen font: what the text reader and the erasing with full blocks rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "font8x8.h"

namespace {

std::string RowsOf(int code) {
  return std::string(reinterpret_cast<const char*>(GlyphRows(static_cast<unsigned char>(code))), 8);
}

bool Designed(int code) { return (code >= 32 && code <= 126) || code == 219 || code == 230; }

TEST(Font8x8, EveryDesignedGlyphIsDistinctAndDrawn) {
  std::map<std::string, int> seen;
  for (int code = 0; code < 256; ++code) {
    if (!Designed(code)) continue;
    SCOPED_TRACE("code " + std::to_string(code));
    const std::string rows = RowsOf(code);
    if (code != 32) {
      EXPECT_NE(rows, std::string(8, '\0'));
    }
    const auto [it, fresh] = seen.emplace(rows, code);
    EXPECT_TRUE(fresh) << "same glyph as code " << it->second;
  }
}

TEST(Font8x8, BlankSpaceFullBlockAndFreeRightColumn) {
  EXPECT_EQ(RowsOf(32), std::string(8, '\0'));
  EXPECT_EQ(RowsOf(219), std::string(8, '\xFF'));
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    if (!Designed(code)) {
      EXPECT_EQ(RowsOf(code), std::string(8, '\0'));
    }
    // The text reader skips windows with pixels in their right column: only the block has one.
    if (code == 219) continue;
    for (int r = 0; r < GlyphCells; ++r) EXPECT_EQ(GlyphRows(static_cast<unsigned char>(code))[r] & 1, 0);
  }
}

}  // namespace
