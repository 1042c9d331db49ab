#include "picture.h"

#include "graph.h"
#include "graph_state.h"

Canvas MakeCanvas(int width, int height, int colour) {
  Canvas c;
  c.pixels.assign(std::size_t(width) * std::size_t(height), std::uint8_t(colour));
  c.surface = Surface{c.pixels.data(), width, height, width};
  return c;
}

std::string Picture(const Surface& s) {
  static const char digits[] = ".123456789ABCDEF";
  std::string out;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) out += digits[s.pixels[y * s.stride + x] & 15];
    out += '\n';
  }
  return out;
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* row : rows) out += std::string(row) + '\n';
  return out;
}

void OpenTestScreen(int width, int height) {
  ResetGraphState();
  GraphState& g = Graph();
  g.framebuffer.assign(std::size_t(width) * std::size_t(height), 0);
  g.width = width;
  g.height = height;
  g.open = true;
  g.viewX2 = width - 1;
  g.viewY2 = height - 1;
}

void OpenBlueTestScreen(int width, int height) {
  OpenTestScreen(width, height);
  SetFillStyle(SolidFill, Blue);
  Bar(0, 0, width - 1, height - 1);
}
