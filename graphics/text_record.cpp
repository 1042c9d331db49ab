// The text record: each drawing painted again into the cells of the glyphs it may reach.
#include "text_record.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "font8x8.h"

static_assert(GlyphCells == CellPixels, "a size-1 cell is one glyph");

namespace {

constexpr std::uint8_t Unpainted = 0xFF;  // no palette index: the scratch pixel a drawing left alone

int Cell(const RecordedGlyph& g) { return GlyphCells * g.size; }

ClipRect CellRect(const RecordedGlyph& g) { return {g.left, g.top, g.left + Cell(g) - 1, g.top + Cell(g) - 1}; }

// The pixels whether a glyph shows depends on: its cell and a pixel around it.
ClipRect Surroundings(const RecordedGlyph& g) { return {g.left - 1, g.top - 1, g.left + Cell(g), g.top + Cell(g)}; }

bool Meet(const ClipRect& a, const ClipRect& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

bool Same(const RecordedGlyph& a, const RecordedGlyph& b) {
  return a.left == b.left && a.top == b.top && a.size == b.size && a.colour == b.colour && a.code == b.code;
}

// Whether font pixel (column, row) of the glyph is set.
bool FontBit(const RecordedGlyph& g, int column, int row) { return (GlyphRows(g.code)[row] >> (7 - column)) & 1; }

// Calls f(x, y, i, set) for every pixel of the glyph's cell: its place, its index row after row,
// and whether the glyph paints it.
template <typename F>
void ForEachPixel(const RecordedGlyph& g, F f) {
  const int cell = Cell(g);
  for (int y = 0; y < cell; ++y) {
    const std::uint8_t bits = GlyphRows(g.code)[y / g.size];
    for (int x = 0; x < cell; ++x) f(g.left + x, g.top + y, y * cell + x, ((bits >> (7 - x / g.size)) & 1) != 0);
  }
}

using Ink = std::vector<std::uint8_t>;  // GlyphRemains::ink

// The pixels of the glyph's cell in its colour when it was drawn: its set pixels.
Ink FullInk(const RecordedGlyph& g) {
  Ink ink(std::size_t(Cell(g) * Cell(g)));
  ForEachPixel(g, [&](int, int, int i, bool set) { ink[std::size_t(i)] = set; });
  return ink;
}

// Colours around one glyph, Unpainted where nothing was painted.
struct Scratch {
  int x0 = 0, y0 = 0, width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool Inside(int x, int y) const { return x >= x0 && y >= y0 && x < x0 + width && y < y0 + height; }
  std::uint8_t& At(int x, int y) { return pixels[std::size_t(y - y0) * std::size_t(width) + std::size_t(x - x0)]; }
  std::uint8_t At(int x, int y) const { return pixels[std::size_t(y - y0) * std::size_t(width) + std::size_t(x - x0)]; }
};

int DownTo8(int v) { return v >= 0 ? v / 8 * 8 : -((-v + 7) / 8 * 8); }

// A drawing moved paints what it paints on the screen, moved; a close-dot fill only when moved by a
// multiple of 8 pixels, so the scratch starts on one for it.
void ClearAround(Scratch& s, const RecordedGlyph& g, bool onEights = false) {
  const ClipRect area = Surroundings(g);
  s.x0 = onEights ? DownTo8(area.x1) : area.x1;
  s.y0 = onEights ? DownTo8(area.y1) : area.y1;
  s.width = area.x2 - s.x0 + 1;
  s.height = area.y2 - s.y0 + 1;
  s.pixels.assign(std::size_t(s.width) * std::size_t(s.height), Unpainted);
}

bool DotFilled(const RasterDrawing& d) {
  const bool filled = d.shape == ShapeBar || d.shape == ShapePieSlice || d.shape == ShapeEllipse;
  return filled && d.fill.pattern == CloseDotPattern;
}

// What the drawing paints around the glyph.
void PaintAround(Scratch& s, const RecordedGlyph& g, const RasterDrawing& d, const ClipRect& clip) {
  ClearAround(s, g, DotFilled(d));
  const ClipRect inside = IntersectClip(clip, Surroundings(g));
  RasterPaint(Surface{s.pixels.data(), s.width, s.height, s.width},
              {inside.x1 - s.x0, inside.y1 - s.y0, inside.x2 - s.x0, inside.y2 - s.y0}, d, -s.x0, -s.y0);
}

// Paints the ink of another glyph (all its set pixels when ink is null) into the scratch.
void PaintInk(Scratch& s, const RecordedGlyph& g, const Ink* ink) {
  ForEachPixel(g, [&](int x, int y, int i, bool set) {
    if ((ink ? (*ink)[std::size_t(i)] : set) && s.Inside(x, y)) s.At(x, y) = std::uint8_t(g.colour);
  });
}

// Whether the glyph fails to show with what the scratch holds painted over it.
bool Spoiled(const Scratch& s, const RecordedGlyph& g) {
  bool spoiled = false;
  ForEachPixel(g, [&](int x, int y, int, bool set) {
    const std::uint8_t c = s.At(x, y);
    spoiled = spoiled || (c != Unpainted && set != (c == g.colour));
  });
  if (spoiled) return true;
  const int cell = Cell(g);
  // The rows just outside the cell, beside (or diagonally beside) the top and bottom font rows.
  for (const auto& [y, row] : {std::pair{g.top - 1, 0}, std::pair{g.top + cell, GlyphCells - 1}})
    for (int column = 0; column < GlyphCells; ++column) {
      if (!FontBit(g, column, row)) continue;
      for (int x = g.left + column * g.size - 1; x <= g.left + (column + 1) * g.size; ++x)
        if (s.At(x, y) == g.colour) return true;
    }
  return false;
}

// Takes from the ink what the scratch painted in another colour; true when some is left.
bool KeepInk(const Scratch& s, const RecordedGlyph& g, Ink& ink) {
  bool left = false;
  ForEachPixel(g, [&](int x, int y, int i, bool) {
    std::uint8_t& kept = ink[std::size_t(i)];
    if (kept == 0) return;
    const std::uint8_t c = s.At(x, y);
    if (c != Unpainted && c != g.colour) kept = 0;
    left = left || kept != 0;
  });
  return left;
}

// The set pixels of the glyph that the scratch leaves in its colour; true when there are some.
bool InkLeft(const Scratch& s, const RecordedGlyph& g, Ink& ink) {
  ink.assign(std::size_t(Cell(g) * Cell(g)), 0);
  bool left = false;
  ForEachPixel(g, [&](int x, int y, int i, bool set) {
    if (!set) return;
    const std::uint8_t c = s.At(x, y);
    if (c != Unpainted && c != g.colour) return;
    ink[std::size_t(i)] = 1;
    left = true;
  });
  return left;
}

bool Blank(unsigned char code) {
  const std::uint8_t* rows = GlyphRows(code);
  return std::all_of(rows, rows + GlyphCells, [](std::uint8_t row) { return row == 0; });
}

// The glyphs of a text drawing that are text and wholly inside the clip.
std::vector<RecordedGlyph> TextGlyphs(const RasterDrawing& d, const ClipRect& clip, TextNote note) {
  std::vector<RecordedGlyph> glyphs;
  if (d.colour < FirstTextColour || d.size < 1) return glyphs;
  const int cell = GlyphCells * d.size;
  for (std::size_t i = 0; i < d.text.size(); ++i) {
    const RecordedGlyph g{d.x1 + int(i) * cell, d.y1, d.size, d.colour, static_cast<unsigned char>(d.text[i]), note};
    if (Blank(g.code) || g.left < clip.x1 || g.top < clip.y1 || g.left + cell - 1 > clip.x2 || g.top + cell - 1 > clip.y2)
      continue;
    glyphs.push_back(g);
  }
  return glyphs;
}

std::uint64_t RowKey(int colour, int top, int left) {
  return std::uint64_t(colour) << 40 | std::uint64_t(top) << 20 | std::uint64_t(left);
}

// Whether the ink of a glyph (all its set pixels when ink is null) lies inside the rectangle.
bool InkIn(const RecordedGlyph& g, const Ink* ink, const ClipRect& r) {
  const ClipRect c = IntersectClip(CellRect(g), r);
  for (int y = c.y1; y <= c.y2; ++y)
    for (int x = c.x1; x <= c.x2; ++x) {
      const int i = (y - g.top) * Cell(g) + (x - g.left);
      if (ink ? (*ink)[std::size_t(i)] : FontBit(g, (x - g.left) / g.size, (y - g.top) / g.size)) return true;
    }
  return false;
}

}  // namespace

void RecordDrawing(TextRecord& record, const RasterDrawing& drawing, const ClipRect& clip, TextNote note) {
  const ClipRect reach = IntersectClip(RasterBounds(drawing), clip);
  if (reach.x1 > reach.x2 || reach.y1 > reach.y2) return;
  // Only what the drawing can reach can be spoiled by it, or hide a glyph it adds.
  std::vector<std::size_t> near, nearRemains;
  for (std::size_t i = 0; i < record.glyphs.size(); ++i)
    if (Meet(Surroundings(record.glyphs[i]), reach)) near.push_back(i);
  for (std::size_t i = 0; i < record.remains.size(); ++i)
    if (Meet(Surroundings(record.remains[i].glyph), reach)) nearRemains.push_back(i);
  std::vector<RecordedGlyph> added = drawing.shape == ShapeText ? TextGlyphs(drawing, clip, note) : std::vector<RecordedGlyph>{};
  if (near.empty() && nearRemains.empty()) {
    record.glyphs.insert(record.glyphs.end(), added.begin(), added.end());
    return;
  }
  std::vector<GlyphRemains> spoiled;
  Scratch scratch;
  // A new glyph does not show where ink of its colour is already in or beside its cell; its ink stays.
  std::erase_if(added, [&](const RecordedGlyph& k) {
    const auto inks = [&](const RecordedGlyph& g) {
      return g.colour == k.colour && !Same(g, k) && Meet(CellRect(g), Surroundings(k));
    };
    const bool anyInk = std::any_of(near.begin(), near.end(), [&](std::size_t i) { return inks(record.glyphs[i]); }) ||
                        std::any_of(nearRemains.begin(), nearRemains.end(), [&](std::size_t i) { return inks(record.remains[i].glyph); });
    if (!anyInk) return false;
    ClearAround(scratch, k);
    for (std::size_t i : near)
      if (inks(record.glyphs[i])) PaintInk(scratch, record.glyphs[i], nullptr);
    for (std::size_t i : nearRemains)
      if (inks(record.remains[i].glyph)) PaintInk(scratch, record.remains[i].glyph, &record.remains[i].ink);
    if (!Spoiled(scratch, k)) return false;
    spoiled.push_back({k, FullInk(k)});
    return true;
  });
  const auto replaced = [&](const RecordedGlyph& g) {
    return std::any_of(added.begin(), added.end(), [&](const RecordedGlyph& k) { return Same(g, k); });
  };
  std::vector<bool> gone(record.glyphs.size(), false), goneRemains(record.remains.size(), false);
  for (std::size_t i : nearRemains) {
    GlyphRemains& r = record.remains[i];
    PaintAround(scratch, r.glyph, drawing, clip);
    goneRemains[i] = replaced(r.glyph) || !KeepInk(scratch, r.glyph, r.ink);
  }
  for (std::size_t i : near) {
    const RecordedGlyph& g = record.glyphs[i];
    if (replaced(g)) {
      gone[i] = true;
      continue;
    }
    PaintAround(scratch, g, drawing, clip);
    if (!Spoiled(scratch, g)) continue;
    gone[i] = true;
    Ink ink;
    if (InkLeft(scratch, g, ink)) spoiled.push_back({g, std::move(ink)});  // else painted over whole
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < record.glyphs.size(); ++i)
    if (!gone[i]) record.glyphs[kept++] = record.glyphs[i];
  record.glyphs.resize(kept);
  record.glyphs.insert(record.glyphs.end(), added.begin(), added.end());
  kept = 0;
  for (std::size_t i = 0; i < record.remains.size(); ++i) {
    if (goneRemains[i]) continue;
    if (kept != i) record.remains[kept] = std::move(record.remains[i]);
    ++kept;
  }
  record.remains.resize(kept);
  for (GlyphRemains& r : spoiled) record.remains.push_back(std::move(r));
}

std::vector<TextRun> VisibleRuns(const TextRecord& record) {
  // Sort keys: glyphs by colour, top and left edge, to find those that may put ink between two
  // glyphs of a run; and by grid (colour, size, top, note, left edge modulo the cell), then left to
  // right. Glyphs lie wholly on the screen, so tops and left edges are below 2^16.
  struct Keyed {
    std::uint64_t key;
    const RecordedGlyph* g;
    bool operator<(const Keyed& o) const { return key < o.key; }
  };
  std::vector<Keyed> byRow, byGrid;
  int tallestCell = 0;
  for (const RecordedGlyph& g : record.glyphs) {
    byRow.push_back({RowKey(g.colour, g.top, g.left), &g});
    byGrid.push_back({std::uint64_t(g.colour) << 60 | std::uint64_t(g.size & 0xFF) << 52 | std::uint64_t(g.top) << 36 |
                          std::uint64_t(g.note.meaning & 0xF) << 32 | std::uint64_t(g.note.limit & 0xF) << 28 |
                          std::uint64_t(g.left % Cell(g) & 0xFFF) << 16 | std::uint64_t(g.left),
                      &g});
    tallestCell = std::max(tallestCell, Cell(g));
  }
  std::sort(byRow.data(), byRow.data() + byRow.size());
  std::sort(byGrid.data(), byGrid.data() + byGrid.size());
  // For each top that can reach the rectangle, the glyphs whose left edge can.
  const auto inkBetween = [&](int colour, const ClipRect& between) {
    const int fromLeft = std::max(between.x1 - tallestCell + 1, 0);
    auto it = std::lower_bound(byRow.begin(), byRow.end(), Keyed{RowKey(colour, std::max(between.y1 - tallestCell + 1, 0), 0), nullptr});
    while (it != byRow.end() && it->g->colour == colour && it->g->top <= between.y2) {
      const int top = it->g->top;
      it = std::lower_bound(it, byRow.end(), Keyed{RowKey(colour, top, fromLeft), nullptr});
      for (; it != byRow.end() && it->g->colour == colour && it->g->top == top && it->g->left <= between.x2; ++it)
        if (InkIn(*it->g, nullptr, between)) return true;
      it = std::lower_bound(it, byRow.end(), Keyed{RowKey(colour, top + 1, 0), nullptr});
    }
    return std::any_of(record.remains.begin(), record.remains.end(), [&](const GlyphRemains& r) {
      return r.glyph.colour == colour && InkIn(r.glyph, &r.ink, between);
    });
  };
  std::vector<TextRun> runs;
  int last = 0;  // left edge of the last glyph of runs.back()
  const RecordedGlyph* previous = nullptr;
  for (const Keyed& k : byGrid) {
    const RecordedGlyph* g = k.g;
    const int cell = Cell(*g);
    if (previous != nullptr && previous->colour == g->colour && previous->size == g->size && previous->top == g->top &&
        previous->note == g->note && (g->left - last) % cell == 0) {
      const int gap = (g->left - last) / cell - 1;
      if (gap <= MaxBlankCellsInRun && (gap == 0 || !inkBetween(g->colour, {last + cell, g->top, g->left - 1, g->top + cell - 1}))) {
        runs.back().text.append(std::size_t(gap), ' ');
        runs.back().text.push_back(char(g->code));
        last = g->left;
        previous = g;
        continue;
      }
    }
    runs.push_back(TextRun{g->top + CellPixels / 2 * g->size, g->left, g->colour, g->size, std::string(1, char(g->code)), g->note});
    last = g->left;
    previous = g;
  }
  std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return std::tie(a.y, a.x, a.colour, a.size) < std::tie(b.y, b.x, b.colour, b.size);
  });
  return runs;
}
