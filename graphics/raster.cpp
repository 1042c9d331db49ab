// Software rasteriser; see raster.h for the conventions.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "font8x8.h"

namespace {

// The clip rectangle cut down to the surface, so plotting needs one test.
ClipRect Effective(const Surface& dst, const ClipRect& clip) {
  return IntersectClip(clip, SurfaceClip(dst));
}

void Plot(const Surface& dst, const ClipRect& c, int x, int y, int colour) {
  if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
  dst.pixels[y * dst.stride + x] = std::uint8_t(colour);
}

// Solid horizontal run from x1 to x2 on row y, already ordered.
void Span(const Surface& dst, const ClipRect& c, int x1, int x2, int y, int colour) {
  if (y < c.y1 || y > c.y2) return;
  x1 = std::max(x1, c.x1);
  x2 = std::min(x2, c.x2);
  if (x1 > x2) return;
  std::fill(dst.pixels + y * dst.stride + x1, dst.pixels + y * dst.stride + x2 + 1,
            std::uint8_t(colour));
}

bool PatternBit(unsigned pattern, int index) { return (pattern >> (15 - (index & 15))) & 1u; }

// One 1-pixel line, Bresenham from the first end point so the pattern runs in pixel order.
void ThinLine(const Surface& dst, const ClipRect& c, int x1, int y1, int x2, int y2, int colour,
              unsigned pattern) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int index = 0;; ++index) {
    if (PatternBit(pattern, index)) Plot(dst, c, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void LineOnEffective(const Surface& dst, const ClipRect& c, int x1, int y1, int x2, int y2,
                     int colour, unsigned pattern, int thickness) {
  const int half = thickness >= 3 ? 1 : 0;
  const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int k = -half; k <= half; ++k) {
    if (flat) ThinLine(dst, c, x1, y1 + k, x2, y2 + k, colour, pattern);
    else ThinLine(dst, c, x1 + k, y1, x2 + k, y2, colour, pattern);
  }
}

// An outline as row spans: for each |dy| from 0 to ry, the smallest and largest |dx| of the
// outline's pixels in that row (the outline is symmetric in both axes). Its interior are the
// pixels with |dx| < inner, its disc those with |dx| <= outer.
struct RowSpans {
  std::vector<int> inner, outer;
};

void Mark(RowSpans& s, int x, int y) {
  s.inner[y] = std::min(s.inner[y], x);
  s.outer[y] = std::max(s.outer[y], x);
}

RowSpans EmptySpans(int ry) {
  RowSpans s;
  s.inner.assign(std::size_t(ry) + 1, 1 << 30);
  s.outer.assign(std::size_t(ry) + 1, -1);
  return s;
}

// Midpoint circle: one octant, mirrored into the quadrant.
RowSpans CircleSpans(int r) {
  RowSpans s = EmptySpans(r);
  int x = 0, y = r, d = 1 - r;
  while (x <= y) {
    Mark(s, x, y);
    Mark(s, y, x);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  return s;
}

// Midpoint ellipse in two regions, with the decision values scaled by 4 to stay integral.
RowSpans EllipseSpans(int rx, int ry) {
  RowSpans s = EmptySpans(ry);
  if (ry == 0) {
    Mark(s, 0, 0);
    Mark(s, rx, 0);
    return s;
  }
  const std::int64_t a2 = std::int64_t(rx) * rx, b2 = std::int64_t(ry) * ry;
  std::int64_t x = 0, y = ry, px = 0, py = 2 * a2 * y;
  std::int64_t p = 4 * b2 - 4 * a2 * ry + a2;
  while (px < py) {
    Mark(s, int(x), int(y));
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += 4 * (b2 + px);
    } else {
      --y;
      py -= 2 * a2;
      p += 4 * (b2 + px - py);
    }
  }
  p = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    Mark(s, int(x), int(y));
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += 4 * (a2 - py);
    } else {
      ++x;
      px += 2 * b2;
      p += 4 * (a2 - py + px);
    }
  }
  return s;
}

RowSpans OutlineSpans(int rx, int ry) { return rx == ry ? CircleSpans(rx) : EllipseSpans(rx, ry); }

// cos and sin of whole degrees from a fixed polynomial, exact at multiples of 90.
void UnitVector(int degrees, double& c, double& s) {
  const int d = ((degrees % 360) + 360) % 360;
  const int quadrant = d / 90, rest = d % 90;
  double rc = 1.0, rs = 0.0;
  if (rest != 0) {
    const double t = rest * (3.14159265358979323846 / 180.0), t2 = t * t;
    rs = t * (1 - t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72 * (1 - t2 / 110)))));
    rc = 1 - t2 / 2 * (1 - t2 / 12 * (1 - t2 / 30 * (1 - t2 / 56 * (1 - t2 / 90 * (1 - t2 / 132)))));
  }
  for (int q = 0; q < quadrant; ++q) {  // rotate by 90 degrees: (c, s) -> (-s, c)
    const double oc = rc;
    rc = -rs;
    rs = oc;
  }
  c = rc;
  s = rs;
}

// The angular range of an arc or slice, tested on offsets from the centre with y upwards.
struct Sector {
  bool full = true, wide = false, ray = false;
  double sx = 1, sy = 0, ex = 1, ey = 0;
};

Sector MakeSector(int startAngle, int endAngle) {
  Sector sec;
  if (endAngle - startAngle >= 360) return sec;
  const int span = (((endAngle - startAngle) % 360) + 360) % 360;
  sec.full = false;
  sec.wide = span > 180;
  sec.ray = span == 0;
  UnitVector(startAngle, sec.sx, sec.sy);
  UnitVector(startAngle + span, sec.ex, sec.ey);
  return sec;
}

bool Contains(const Sector& sec, int dx, int dyUp) {
  if (sec.full || (dx == 0 && dyUp == 0)) return true;
  const double fromStart = sec.sx * dyUp - sec.sy * dx;  // >= 0: not clockwise of the start
  const double toEnd = dx * sec.ey - dyUp * sec.ex;      // >= 0: not anticlockwise of the end
  if (sec.ray) return fromStart == 0 && sec.sx * dx + sec.sy * dyUp >= 0;
  return sec.wide ? (fromStart >= 0 || toEnd >= 0) : (fromStart >= 0 && toEnd >= 0);
}

// The outline pixel (offset from the centre, y down) nearest to the ray at this angle, so a
// radius ends on the arc: the least distance from the ray; of two equally near, the one farther
// from the horizontal axis, so mirrored angles give mirrored radii.
void OutlinePixelToward(const RowSpans& outline, int angle, int& ex, int& ey) {
  double ux = 0, uy = 0;
  UnitVector(angle, ux, uy);
  const int r = int(outline.outer.size()) - 1;
  double best = 0;
  bool found = false;
  for (int dy = -r; dy <= r; ++dy) {
    const int row = std::abs(dy);
    for (int side = -1; side <= 1; side += 2)
      for (int ax = outline.inner[row]; ax <= outline.outer[row]; ++ax) {
        const int dx = side * ax, dyUp = -dy;
        if (dx * ux + dyUp * uy < 0) continue;  // on the far side of the centre
        const double off = std::abs(dx * uy - dyUp * ux);
        const bool tie = found && std::abs(off - best) <= 1e-9;
        if (!found || (off < best && !tie) || (tie && row > std::abs(ey))) {
          best = off;
          ex = dx;
          ey = dy;
          found = true;
        }
      }
  }
}

// Pixels of the ring from the outline of (rx - t/2, ry - t/2) to that of (rx + t/2, ry + t/2).
void Ring(const Surface& dst, const ClipRect& c, int cx, int cy, int rx, int ry, int thickness,
          const Sector& sec, int colour) {
  const int half = thickness >= 3 ? 1 : 0;
  const int ox = rx + half, oy = ry + half, ix = rx - half, iy = ry - half;
  const RowSpans outer = OutlineSpans(ox, oy);
  RowSpans inner;
  if (ix >= 0 && iy >= 0) inner = OutlineSpans(ix, iy);
  for (int dy = std::max(-oy, c.y1 - cy); dy <= std::min(oy, c.y2 - cy); ++dy) {  // rows inside the clip
    const int row = std::abs(dy);
    const int hole = row < int(inner.inner.size()) ? inner.inner[row] : 0;  // |dx| < hole: inside
    for (int dx = std::max(-outer.outer[row], c.x1 - cx); dx <= std::min(outer.outer[row], c.x2 - cx); ++dx) {
      if (std::abs(dx) < hole || !Contains(sec, dx, -dy)) continue;
      Plot(dst, c, cx + dx, cy + dy, colour);
    }
  }
}

// Colour of absolute pixel (x, y) in the fill style.
int FillColourAt(const RasterFill& fill, int x, int y) {
  if (fill.pattern != CloseDotPattern) return fill.colour;
  return (CloseDotMask[y & 7] >> (7 - (x & 7))) & 1 ? fill.colour : 0;
}

// The disc inside an outline (outline included), in the fill style.
void Disc(const Surface& dst, const ClipRect& c, int cx, int cy, int rx, int ry,
          const Sector& sec, const RasterFill& fill) {
  const RowSpans spans = OutlineSpans(rx, ry);
  for (int dy = std::max(-ry, c.y1 - cy); dy <= std::min(ry, c.y2 - cy); ++dy) {  // rows inside the clip
    const int reach = spans.outer[std::abs(dy)];
    for (int dx = std::max(-reach, c.x1 - cx); dx <= std::min(reach, c.x2 - cx); ++dx) {
      if (!Contains(sec, dx, -dy)) continue;
      Plot(dst, c, cx + dx, cy + dy, FillColourAt(fill, cx + dx, cy + dy));
    }
  }
}

}  // namespace

ClipRect SurfaceClip(const Surface& dst) {
  if (dst.pixels == nullptr) return ClipRect{};
  return ClipRect{0, 0, dst.width - 1, dst.height - 1};
}

ClipRect IntersectClip(const ClipRect& a, const ClipRect& b) {
  return ClipRect{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2),
                  std::min(a.y2, b.y2)};
}

void RasterPixel(const Surface& dst, const ClipRect& clip, int x, int y, int colour) {
  Plot(dst, Effective(dst, clip), x, y, colour);
}

void RasterBar(const Surface& dst, const ClipRect& clip, int x1, int y1, int x2, int y2,
               const RasterFill& fill) {
  const ClipRect c = Effective(dst, clip);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, c.y1); y <= std::min(y2, c.y2); ++y) {
    if (fill.pattern != CloseDotPattern) {
      Span(dst, c, x1, x2, y, fill.colour);
      continue;
    }
    for (int x = std::max(x1, c.x1); x <= std::min(x2, c.x2); ++x)
      Plot(dst, c, x, y, FillColourAt(fill, x, y));
  }
}

void RasterLine(const Surface& dst, const ClipRect& clip, int x1, int y1, int x2, int y2,
                int colour, unsigned pattern, int thickness) {
  LineOnEffective(dst, Effective(dst, clip), x1, y1, x2, y2, colour, pattern, thickness);
}

void RasterArc(const Surface& dst, const ClipRect& clip, int cx, int cy, int startAngle,
               int endAngle, int radius, int colour, int thickness) {
  if (radius < 0) return;
  Ring(dst, Effective(dst, clip), cx, cy, radius, radius, thickness,
       MakeSector(startAngle, endAngle), colour);
}

void RasterPieSlice(const Surface& dst, const ClipRect& clip, int cx, int cy, int startAngle,
                    int endAngle, int radius, const RasterFill& fill, int colour,
                    int thickness) {
  if (radius < 0) return;
  const ClipRect c = Effective(dst, clip);
  const Sector sec = MakeSector(startAngle, endAngle);
  Disc(dst, c, cx, cy, radius, radius, sec, fill);
  Ring(dst, c, cx, cy, radius, radius, thickness, sec, colour);
  const RowSpans outline = CircleSpans(radius);
  for (const int angle : {startAngle, endAngle}) {
    int ex = 0, ey = 0;
    OutlinePixelToward(outline, angle, ex, ey);
    LineOnEffective(dst, c, cx, cy, cx + ex, cy + ey, colour, SolidLinePattern, thickness);
  }
}

void RasterEllipse(const Surface& dst, const ClipRect& clip, int cx, int cy, int rx, int ry,
                   const RasterFill& fill, int colour, int thickness) {
  if (rx < 0 || ry < 0) return;
  const ClipRect c = Effective(dst, clip);
  const Sector whole;
  Disc(dst, c, cx, cy, rx, ry, whole, fill);
  Ring(dst, c, cx, cy, rx, ry, thickness, whole, colour);
}

void RasterText(const Surface& dst, const ClipRect& clip, int left, int top,
                const std::string& text, int size, int colour) {
  if (size < 1) return;
  const ClipRect c = Effective(dst, clip);
  const int cell = GlyphCells * size;
  if (top > c.y2 || top + cell - 1 < c.y1) return;
  // From the first character whose cell reaches into the clip rectangle.
  const std::size_t first = c.x1 > left ? std::size_t((c.x1 - left) / cell) : 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    const std::uint8_t* rows = GlyphRows(static_cast<unsigned char>(text[i]));
    const int cellLeft = left + int(i) * cell;
    if (cellLeft > c.x2) break;
    for (int row = 0; row < GlyphCells; ++row) {
      const unsigned bits = rows[row];
      // Each run of set font pixels in the row is one span of pixels.
      for (int col = 0; col < GlyphCells;) {
        if (!((bits >> (7 - col)) & 1)) {
          ++col;
          continue;
        }
        int end = col + 1;
        while (end < GlyphCells && ((bits >> (7 - end)) & 1)) ++end;
        const int y = top + row * size;
        for (int k = 0; k < size; ++k) Span(dst, c, cellLeft + col * size, cellLeft + end * size - 1, y + k, colour);
        col = end;
      }
    }
  }
}

void RasterPaint(const Surface& dst, const ClipRect& clip, const RasterDrawing& d, int dx, int dy) {
  const int x1 = d.x1 + dx, y1 = d.y1 + dy, x2 = d.x2 + dx, y2 = d.y2 + dy;
  switch (d.shape) {
    case ShapeLine: RasterLine(dst, clip, x1, y1, x2, y2, d.colour, d.pattern, d.thickness); break;
    case ShapeBar: RasterBar(dst, clip, x1, y1, x2, y2, d.fill); break;
    case ShapePieSlice:
      RasterPieSlice(dst, clip, x1, y1, d.startAngle, d.endAngle, d.rx, d.fill, d.colour, d.thickness);
      break;
    case ShapeArc: RasterArc(dst, clip, x1, y1, d.startAngle, d.endAngle, d.rx, d.colour, d.thickness); break;
    case ShapeEllipse: RasterEllipse(dst, clip, x1, y1, d.rx, d.ry, d.fill, d.colour, d.thickness); break;
    case ShapeText: RasterText(dst, clip, x1, y1, d.text, d.size, d.colour); break;
  }
}

ClipRect RasterBounds(const RasterDrawing& d) {
  const int reach = d.thickness >= 3 ? 1 : 0;  // a thick line or outline adds a pixel either side
  switch (d.shape) {
    case ShapeLine:
      return {std::min(d.x1, d.x2) - reach, std::min(d.y1, d.y2) - reach, std::max(d.x1, d.x2) + reach,
              std::max(d.y1, d.y2) + reach};
    case ShapeBar: return {std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.x1, d.x2), std::max(d.y1, d.y2)};
    case ShapePieSlice:
    case ShapeArc: return {d.x1 - d.rx - reach, d.y1 - d.rx - reach, d.x1 + d.rx + reach, d.y1 + d.rx + reach};
    case ShapeEllipse: return {d.x1 - d.rx - reach, d.y1 - d.ry - reach, d.x1 + d.rx + reach, d.y1 + d.ry + reach};
    case ShapeText: {
      const int cell = GlyphCells * std::max(d.size, 1);
      return {d.x1, d.y1, d.x1 + cell * int(d.text.size()) - 1, d.y1 + cell - 1};
    }
  }
  return {};
}
