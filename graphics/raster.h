// Software rasteriser: pure drawing procedures over a caller-owned Surface.
// Every procedure takes the destination first, then the clip rectangle; pixels outside the clip
// rectangle or the surface are skipped silently. Coordinates are absolute surface pixels. Angles
// are whole degrees counter-clockwise from 3 o'clock (y grows downwards on the surface). Only
// integer arithmetic and plain double arithmetic: the picture never depends on the machine.
// It keeps no state and never draws outside the given pixels.
#pragma once
#include <cstdint>
#include <string>

#include "surface.h"

// Line patterns: 16 bits applied along a line in pixel order, bit 15 first.
constexpr unsigned SolidLinePattern = 0xFFFF;
constexpr unsigned DottedLinePattern = 0xCCCC;

// Close-dot fill (pattern 11): opaque 8x8 mask, bit 7 leftmost, indexed by (y mod 8, x mod 8)
// of the absolute surface pixel; set bits take the fill colour, clear bits colour 0.
constexpr std::uint8_t CloseDotMask[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
constexpr int CloseDotPattern = 11;

struct RasterFill {
  int pattern = 1;   // 1 solid, 11 close dots; any other value fills solid
  int colour = 15;
};

// Clipping.
ClipRect SurfaceClip(const Surface& dst);                       // the whole surface
ClipRect IntersectClip(const ClipRect& a, const ClipRect& b);    // pixels inside both

// Pixels and fills.
void RasterPixel(const Surface& dst, const ClipRect& clip, int x, int y, int colour);
void RasterBar(const Surface& dst, const ClipRect& clip, int x1, int y1, int x2, int y2,
               const RasterFill& fill);                        // corners in any order, edges included

// Lines: end points included; thickness 3 adds the two neighbouring parallel lines across the
// major axis (above and below a flat line, left and right of a steep one).
void RasterLine(const Surface& dst, const ClipRect& clip, int x1, int y1, int x2, int y2,
                int colour, unsigned pattern, int thickness);

// Round shapes, from the integer midpoint circle and ellipse. A ring of thickness t around radius
// r runs from the midpoint circle of r - t/2 to that of r + t/2 with no gaps between them.
void RasterArc(const Surface& dst, const ClipRect& clip, int cx, int cy, int startAngle,
               int endAngle, int radius, int colour, int thickness);   // an end below the start wraps
void RasterPieSlice(const Surface& dst, const ClipRect& clip, int cx, int cy, int startAngle,
                    int endAngle, int radius, const RasterFill& fill, int colour,
                    int thickness);  // filled sector, outlined by its arc and both radii
void RasterEllipse(const Surface& dst, const ClipRect& clip, int cx, int cy, int rx, int ry,
                   const RasterFill& fill, int colour, int thickness);  // filled, outlined

// Text in the 8x8 font: each font pixel a size x size square, glyph pixels only (the cell
// background is never touched). Characters follow each other 8 * size pixels apart.
void RasterText(const Surface& dst, const ClipRect& clip, int left, int top,
                const std::string& text, int size, int colour);

// One of the drawings above as data, to paint it again elsewhere (the text record paints a drawing
// into a glyph's cell to see what it does to the glyph). A drawing moved paints the same pixels
// moved; one with a close-dot fill only when moved by a multiple of 8 pixels each way (the mask
// repeats every 8 pixels of the surface).
enum RasterShape : std::uint8_t { ShapeLine, ShapeBar, ShapePieSlice, ShapeArc, ShapeEllipse, ShapeText };

struct RasterDrawing {
  RasterShape shape = ShapeLine;
  int x1 = 0, y1 = 0;                  // line: first end; bar: a corner; round shapes: centre; text: top left
  int x2 = 0, y2 = 0;                  // line: second end; bar: the other corner
  int rx = 0, ry = 0;                  // radius (rx) of a slice or arc, the radii of an ellipse
  int startAngle = 0, endAngle = 0;    // slice, arc
  int colour = 15;                     // line, outline, text
  unsigned pattern = SolidLinePattern; // line
  int thickness = 1;                   // line, outline
  RasterFill fill;                     // bar, slice, ellipse
  int size = 1;                        // text
  std::string text;                    // text
};

// Paints the drawing moved by (dx, dy) inside clip.
void RasterPaint(const Surface& dst, const ClipRect& clip, const RasterDrawing& d, int dx = 0, int dy = 0);
ClipRect RasterBounds(const RasterDrawing& d);  // a rectangle holding every pixel the drawing may paint
