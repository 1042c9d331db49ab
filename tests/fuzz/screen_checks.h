// What must hold of the screen after any keys: the frame as it was first drawn, the prompt bar
// text of the screen the program is on, and well-formed result lines. Each check returns an
// empty text when it holds, else what is wrong. Coordinates as the program draws them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "surface.h"

// The screen's pixels as first drawn, and which of them the program may repaint later.
struct FrameReference {
  int width = 0, height = 0, centerX = 0;
  std::vector<std::uint8_t> pixels;
  // Per row, the one stretch of x the program may repaint (the work area or the prompt bar);
  // empty when changeFirst > changeLast.
  std::vector<int> changeFirst, changeLast;
};

FrameReference TakeFrameReference(const Surface& screen, int centerX);
std::string CheckFrame(const FrameReference& reference, const Surface& screen);  // frame and outside untouched
std::string PromptBarText(const Surface& screen);  // the prompt bar's text, all colours merged
std::string CheckInductanceResult(const Surface& screen, int centerX);  // form A's line at y 360
std::string CheckWindingsResult(const Surface& screen, int centerX);    // form B's proposals at y 360 to 390
