// The text on the screen as text. The drawing layer records every glyph it draws (its cell, colour,
// size and code, with the note the screens gave it) and takes away each glyph a later drawing
// spoils, so the record tells the text the screen shows without reading it back from the pixels;
// the host is handed its runs with the picture (screen_picture.h).
//
// A glyph shows (as the screen-text reader of the tests sees it, testkit/screen_text.h) while every
// set font pixel of its cell holds its colour, no clear one does, and the pixel rows just above and
// below the cell hold none of its colour beside its top and bottom font rows. A drawing spoils a
// glyph when it paints another colour on a set pixel of it, or the glyph's colour on one of the
// others: text erased with full blocks in the ground colour, overdrawn by a bar, repainted in
// another colour (the key names of a hint) or crossed by a line. What a drawing paints there is
// found by painting it again, clipped to the glyph's cell, into a scratch area, never read from the
// picture. A glyph drawn again where it stands, in its colour, replaces itself (with the new note).
// Not recorded: blank glyphs, glyphs not wholly inside the clip, and glyphs in the ground colours
// (below FirstTextColour), which are paint, not text.
//
// What is left of a spoiled glyph (remains) keeps its place: it hides a glyph of its colour drawn
// over it and parts a run, as on the screen. The record knows no other pixels: a line or a shape in a
// glyph's colour drawn before it across its cell would hide the glyph on the screen, not in the
// record, and a line's end can look like a glyph ("_") to a reader of the pixels but is none here.
// Glyphs of different notes never join one run. The screens draw no text over shapes of the text's
// colour and keep noted texts off the grids of other texts of their colour and row; the tests
// compare the record with the pixels on every screen they reach.
#pragma once
#include <cstdint>
#include <vector>

#include "screen_picture.h"
#include "raster.h"
#include "surface.h"

constexpr int FirstTextColour = 2;  // colours 0 and 1 are the screens' ground (black, blue), never text

struct RecordedGlyph {
  int left = 0, top = 0;  // the cell's top left, absolute pixels
  int size = 1;           // the cell is 8 * size pixels square
  int colour = 0;
  unsigned char code = 0;
  TextNote note;
};

// What is left on the screen of a glyph that no longer shows: its pixels still in its colour. They
// hide a glyph drawn over them and part runs, as any pixels of a text's colour do.
struct GlyphRemains {
  RecordedGlyph glyph;
  std::vector<std::uint8_t> ink;  // per pixel of the cell, row after row: 1 while it holds the colour
};

struct TextRecord {
  std::vector<RecordedGlyph> glyphs;   // the glyphs showing, in the order they were drawn
  std::vector<GlyphRemains> remains;   // what is left of spoiled glyphs (none where text is erased whole)
};

// Records a drawing painted inside clip: takes away the glyphs it spoils and, for text, adds its
// glyphs with the note.
void RecordDrawing(TextRecord& record, const RasterDrawing& drawing, const ClipRect& clip, TextNote note = {});
// The glyphs showing joined into runs (screen_picture.h: one colour, size and note, on one grid, at most
// MaxBlankCellsInRun empty cells between two glyphs), top to bottom, then left to right.
std::vector<TextRun> VisibleRuns(const TextRecord& record);
