// The one mutable record behind the graphics operations: the framebuffer with the record of its text,
// and the current drawing state.
#pragma once
#include <cstdint>
#include <vector>

#include "screen_picture.h"
#include "surface.h"
#include "text_record.h"

struct GraphState {
  std::vector<std::uint8_t> framebuffer;  // width * height palette indices
  int width = 0, height = 0;
  bool open = false;         // InitGraph succeeded and CloseGraph not yet called
  int result = 0;            // pending GraphResult code
  unsigned registered = 0;   // bit i set: driver image i registered (kept across InitGraph and CloseGraph)
  std::uint64_t revision = 0;  // bumped by every drawing operation
  std::uint64_t presented = 0;  // the revision last handed to the host
  // Viewport: absolute rectangle; drawing coordinates are relative to its top left.
  int viewX1 = 0, viewY1 = 0, viewX2 = -1, viewY2 = -1;
  bool clip = true;
  int colour = 15, bkColour = 0;
  int lineStyle = 0, thickness = 1;
  unsigned linePattern = 0xFFFF;
  int fillPattern = 1, fillColour = 15;
  int justifyH = 0, justifyV = 2, textSize = 1;
  TextRecord text;           // the text drawn on the framebuffer that still shows
  Showing showing = ShowingNothing;  // the screen the screens say they show
};

GraphState& Graph();              // the program's one graphics state
void ResetGraphState();           // back to the state before InitGraph (tests)
Surface ScreenSurface();          // the framebuffer as a surface (empty before InitGraph)
