// The drawing operations the screens call: each reads the current state, paints its drawing with
// the rasteriser and keeps the text record up to date. Coordinates arrive relative to the viewport;
// nothing is drawn while the graphics are closed.
#include <string>

#include "font8x8.h"
#include "graph.h"
#include "graph_state.h"
#include "raster.h"

static_assert(CharWidth == GlyphCells, "a size-1 character cell is one glyph wide");

namespace {

constexpr int PaletteMask = 0x0F;  // 16 colours: out-of-range indices wrap into the palette

// Where drawing may go: the viewport when clipping is on, else the whole screen.
ClipRect DrawClip(const GraphState& g) {
  const ClipRect screen{0, 0, g.width - 1, g.height - 1};
  if (!g.clip) return screen;
  return IntersectClip(ClipRect{g.viewX1, g.viewY1, g.viewX2, g.viewY2}, screen);
}

RasterFill CurrentFill(const GraphState& g) {
  if (g.fillPattern == EmptyFill) return RasterFill{SolidFill, g.bkColour};
  return RasterFill{g.fillPattern, g.fillColour};
}

// The state to draw with, or nullptr while the graphics are closed; counts the drawing.
GraphState* BeginDrawing() {
  GraphState& g = Graph();
  if (!g.open) return nullptr;
  ++g.revision;
  return &g;
}

// A drawing of the given shape at a point relative to the viewport, in the current colours.
RasterDrawing At(const GraphState& g, RasterShape shape, int x, int y) {
  RasterDrawing d;
  d.shape = shape;
  d.x1 = g.viewX1 + x;
  d.y1 = g.viewY1 + y;
  d.colour = g.colour;
  d.pattern = g.linePattern;
  d.thickness = g.thickness;
  d.fill = CurrentFill(g);
  return d;
}

void Paint(GraphState& g, const RasterDrawing& d, TextNote note = {}) {
  const ClipRect clip = DrawClip(g);
  RasterPaint(ScreenSurface(), clip, d);
  RecordDrawing(g.text, d, clip, note);
}

}  // namespace

void SetBkColor(int colour) { Graph().bkColour = colour & PaletteMask; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  GraphState& g = Graph();
  g.viewX1 = x1;
  g.viewY1 = y1;
  g.viewX2 = x2;
  g.viewY2 = y2;
  g.clip = clip;
}

void SetColor(int colour) { Graph().colour = colour & PaletteMask; }

void SetLineStyle(int style, unsigned pattern, int thickness) {
  GraphState& g = Graph();
  g.lineStyle = style;
  g.linePattern = style == DottedLn ? DottedLinePattern
                  : style == SolidLn ? SolidLinePattern
                                     : (pattern & 0xFFFFu);  // a user pattern
  g.thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void SetFillStyle(int pattern, int colour) {
  GraphState& g = Graph();
  g.fillPattern = pattern;
  g.fillColour = colour & PaletteMask;
}

void SetTextJustify(int horizontal, int vertical) {
  GraphState& g = Graph();
  g.justifyH = horizontal;
  g.justifyV = vertical;
}

void SetTextStyle(int /*font: only the 8x8 font*/, int /*direction: only horizontal*/, int size) {
  Graph().textSize = size < 1 ? 1 : size;
}

void Line(int x1, int y1, int x2, int y2) {
  GraphState* g = BeginDrawing();
  if (!g) return;
  RasterDrawing d = At(*g, ShapeLine, x1, y1);
  d.x2 = g->viewX1 + x2;
  d.y2 = g->viewY1 + y2;
  Paint(*g, d);
}

void Bar(int x1, int y1, int x2, int y2) {
  GraphState* g = BeginDrawing();
  if (!g) return;
  RasterDrawing d = At(*g, ShapeBar, x1, y1);
  d.x2 = g->viewX1 + x2;
  d.y2 = g->viewY1 + y2;
  Paint(*g, d);
}

void PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  GraphState* g = BeginDrawing();
  if (!g) return;
  RasterDrawing d = At(*g, ShapePieSlice, x, y);
  d.startAngle = startAngle;
  d.endAngle = endAngle;
  d.rx = radius;
  Paint(*g, d);
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
  GraphState* g = BeginDrawing();
  if (!g) return;
  RasterDrawing d = At(*g, ShapeArc, x, y);
  d.startAngle = startAngle;
  d.endAngle = endAngle;
  d.rx = radius;
  Paint(*g, d);
}

void FillEllipse(int x, int y, int rx, int ry) {
  GraphState* g = BeginDrawing();
  if (!g) return;
  RasterDrawing d = At(*g, ShapeEllipse, x, y);
  d.rx = rx;
  d.ry = ry;
  Paint(*g, d);
}

void OutTextXY(int x, int y, const std::string& text) { OutTextNoted(x, y, text, TextNote{}); }

void OutTextNoted(int x, int y, const std::string& text, TextNote note) {
  GraphState* g = BeginDrawing();
  if (!g) return;
  const int size = g->textSize, cell = 8 * size;
  const int width = cell * int(text.size());
  int left = x;
  if (g->justifyH == CenterText) left = x - width / 2;
  else if (g->justifyH == RightText) left = x - width + 1;  // last column on x
  int top = y;
  if (g->justifyV == CenterText) top = y - cell / 2;
  else if (g->justifyV == BottomText) top = y - cell + 1;  // bottom row on y
  RasterDrawing d = At(*g, ShapeText, left, top);
  d.size = size;
  d.text = text;
  Paint(*g, d, note);
}

void NoteScreen(Showing screen) {
  GraphState& g = Graph();
  if (g.showing == screen) return;
  g.showing = screen;
  ++g.revision;  // the same pixels are another picture for the host now
}
