// Golden images for screen tests: the screen compared pixel by pixel with tests/golden/NAME.png.
// Re-record after an intended change with TURNWISE_RECORD_GOLDENS=1 in the environment, e.g.
//   TURNWISE_RECORD_GOLDENS=1 ctest --test-dir build -R Screens
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "surface.h"

// Compares the screen with tests/golden/NAME.png; on mismatch writes NAME.actual.png and
// NAME.diff.png into the build tree (their paths are in the failure message) and fails.
// With TURNWISE_RECORD_GOLDENS=1 in the environment it (re)writes the golden instead and passes.
::testing::AssertionResult MatchesGolden(const Surface& screen, const std::string& name);

// Where goldens are read from and where mismatches are written.
std::string GoldenPath(const std::string& name);
std::string GoldenOutputPath(const std::string& name, const std::string& suffix);
