// Small test pictures: a canvas owning its pixels, and pictures as text, one character per pixel
// ('.' for colour 0, hex digits 1-F for the others), one line per row.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "surface.h"

struct Canvas {
  std::vector<std::uint8_t> pixels;
  Surface surface;
};

Canvas MakeCanvas(int width, int height, int colour = 0);      // every pixel in colour
std::string Picture(const Surface& s);                          // the surface as text
std::string Rows(std::initializer_list<const char*> rows);      // expected picture from its rows
void OpenTestScreen(int width, int height);                     // Graph() open on a blank screen, default state
void OpenBlueTestScreen(int width, int height);                 // the same, painted blue with a bar, as the screens' ground
