// Reads the text visible on a 16-colour screen back from its pixels, for tests and tools: what the
// screen shows, to hold the drawing layer's record of its text to (text_record.h). Builds on the
// 8x8 font (font8x8.h); it only reads the surface and keeps no state.
//
// A glyph of size s (1, 2 or 4) with its cell at (left, top) in colour c is seen when, in its
// 8s x 8s cell, every set font pixel is an s x s square of c, every clear font pixel holds no c,
// and the pixel rows just above and below the cell hold no c next to the glyph's top and bottom
// rows (so the inside of a filled shape is no row of blocks). Colours 0 and 1 are backgrounds and
// never read (FirstTextColour): text erased with blue blocks is gone. Sizes 1, 2 and 4 are read. Where two readings of one colour overlap,
// the one with more glyph area wins (a size-2 "i" holds no size-1 ".").
//
// A run (screen_picture.h) is a row of glyphs of one colour and size on one character grid: same top, left
// edges 8s apart. Blank cells (no pixel of c) between two glyphs stay in the run as blanks as long as
// at most MaxBlankCellsInRun follow each other, so a hint whose key names were repainted in
// another colour reads as one run with blanks there; a longer stretch, or a cell with c pixels
// that form no glyph, ends the run. Runs begin and end with a glyph (no leading or trailing blanks).
#pragma once
#include <string>
#include <vector>

#include <span>

#include "codepage437.h"
#include "screen_picture.h"
#include "surface.h"

// The runs on the screen, top to bottom, then left to right; their notes are plain.
std::vector<TextRun> ReadScreenText(const Surface& screen);
std::string ScreenTextListing(std::span<const TextRun> runs);  // one "y x colour size |text|" line per run, UTF-8
// Empty when the runs are those read from the screen (their notes aside), else the two listings.
std::string TextMismatch(std::span<const TextRun> recorded, std::span<const TextRun> read);
std::string TextMismatch(std::span<const TextRun> recorded, const Surface& screen);
