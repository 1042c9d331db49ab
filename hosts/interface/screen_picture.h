// What a host is handed to show: the picture in palette indices, the text drawn on it as text, and
// which screen it is. Plain records: the pointers and spans stay valid during the call they are
// handed to (HostPresent), so a host copies what it keeps.
//
// The text comes from the drawing layer's record of what it drew (graphics/text_record.h), not from
// the pixels: a host reads the runs, never the picture, to offer the screen as words. What a text
// means where it matters (a result and how the screen marks it, the coil diagram's labels, a word
// spaced out letter by letter) the screens say in its note, and which screen is shown in `showing`:
// a host need not know any screen's places or colours.
#pragma once
#include <cstdint>
#include <span>
#include <string>

// A picture in palette indices: pixel (x, y) is pixels[y * stride + x], whose low four bits index
// the palette (palette.h); origin top left, y grows downwards.
struct PictureImage {
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

// Which screen the picture shows, as the screens tell it.
enum Showing : std::uint8_t {
  ShowingNothing = 0,           // the frame alone, before the main menu
  ShowingMainMenu = 1,
  ShowingQuit = 2,              // the quit confirmation
  ShowingInfoMenu = 3,          // the information sub-menu
  ShowingFeatures = 4,          // information: features and limitations
  ShowingAbout = 5,             // information: how Turnwise was made and may be passed on
  ShowingSpecialCalcs = 6,      // information: what entering 0 for the windings or the length does
  ShowingInductanceForm = 7,    // choice A, inductance from dimensions: a value row or the calculate row
  ShowingInductanceResult = 8,  // choice A's result
  ShowingWindingsForm = 9,      // choice B, dimensions from inductance: a value row or the calculate row
  ShowingWindingsResult = 10,   // choice B's result
};

// What a text means, where the screens say so.
enum TextMeaning : std::uint8_t {
  MeaningPlain = 0,         // read as it stands
  MeaningResult = 1,        // a calculation's result; its note's limit tells how the screen marks it
  MeaningDiagramLabel = 2,  // a label of the coil diagram: "d", "a", "D", "L", "count windings here"
  MeaningSpacedWord = 3,    // one word with its letters spaced out: "Q u i t ?" reads "Quit?"
};

// How the screen marks a result against the model's limits, L > 0.3 D and a < 4 d.
enum ResultLimit : std::uint8_t {
  ResultWithin = 0,         // marked as within the limits
  ResultTooShort = 1,       // marked outside: L > 0.3 D broken, the coil is short for its diameter
  ResultWideGaps = 2,       // marked outside: a < 4 d broken, the gaps between windings are too wide
  ResultNoCoil = 3,         // marked outside: the values describe no coil
  ResultShortOfTarget = 4,  // marked outside: within the limits, but even the most windings fall short
};

struct TextNote {
  TextMeaning meaning = MeaningPlain;
  ResultLimit limit = ResultWithin;  // for MeaningResult
  friend bool operator==(const TextNote&, const TextNote&) = default;
};

// Empty cells a run may hold between two glyphs; a longer stretch separates two runs.
constexpr int MaxBlankCellsInRun = 16;
constexpr int CellPixels = 8;  // a character cell of size s is CellPixels * s pixels square

// A run of text as the screen shows it: glyphs of one colour, size and note side by side on one
// character grid, at most MaxBlankCellsInRun empty cells between two
// of them (blanks in its text); it begins and ends with a glyph.
struct TextRun {
  int y = 0;          // vertical centre: the cells' top + CellPixels / 2 * size
  int x = 0;          // left edge of the first glyph
  int colour = 0;     // palette index
  int size = 1;       // 1, 2 or 4
  std::string text;   // code page 437 (codepage437.h)
  TextNote note;
};

struct ScreenPicture {
  PictureImage image;
  std::span<const TextRun> runs;  // the text visible on it, top to bottom, then left to right
  Showing showing = ShowingNothing;
};
