#include "page_text.h"

#include <algorithm>
#include <map>

#include "codepage437.h"

namespace {

std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// What the colour of the row's result means, the broken limit named (in turnwise-calc's words), or
// nothing when the row holds no result.
std::string ResultMeaning(const std::vector<const TextRun*>& row) {
  for (const TextRun* run : row) {
    if (run->note.meaning != MeaningResult) continue;
    switch (run->note.limit) {
      case ResultWithin: return " (yellow: within limits)";
      case ResultTooShort: return " (red: short coil: L > 0.3D broken)";
      case ResultWideGaps: return " (red: gap: a < 4d broken)";
      case ResultNoCoil: return " (red: no coil at all)";
      default: return " (red: falls short of the wanted inductance)";
    }
  }
  return "";
}

// A word spaced out letter by letter, as it reads: "Q u i t ?" is "Quit?".
std::string Joined(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

std::vector<std::string> PageTextLines(std::span<const TextRun> runs) {
  // The coil diagram's labels (L, D, d, a, "count windings here") mean nothing without the drawing.
  std::vector<TextRun> read;
  for (const TextRun& run : runs) {
    if (run.note.meaning == MeaningDiagramLabel) continue;
    read.push_back(run);
    if (run.note.meaning == MeaningSpacedWord) read.back().text = Joined(run.text);
  }
  std::map<int, std::vector<const TextRun*>> rows;
  for (const TextRun& run : read) rows[run.y].push_back(&run);
  std::vector<std::string> lines;
  for (auto& [y, row] : rows) {
    std::sort(row.begin(), row.end(), [](const TextRun* a, const TextRun* b) { return a->x < b->x; });
    // Characters by 8-pixel column: a run's glyphs fill the blanks another run left (key names
    // in green inside a yellow hint).
    struct Cell { char c; int width; };  // width in columns: the glyph's size
    std::map<int, Cell> cells;
    for (const TextRun* run : row)
      for (std::size_t i = 0; i < run->text.size(); ++i) {
        const int column = (run->x + int(i) * CellPixels * run->size) / CellPixels;
        const char c = run->text[i];
        if (c != ' ' || !cells.count(column)) cells[column] = Cell{c, run->size};
      }
    std::string text;
    int next = cells.empty() ? 0 : cells.begin()->first;
    for (const auto& [column, cell] : cells) {
      if (column > next) text.push_back(' ');
      text.push_back(cell.c);
      next = column + cell.width;
    }
    const std::string line = Collapsed(Cp437ToUtf8(text));
    if (!line.empty()) lines.push_back(line + ResultMeaning(row));
  }
  return lines;
}
