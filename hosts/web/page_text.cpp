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

// What the colour of the row's result means, or nothing when the row holds no result.
std::string ResultMeaning(const std::vector<const TextRun*>& row) {
  for (const TextRun* run : row)
    if (run->note.meaning == MeaningResult)
      return run->note.limit == ResultWithin ? " (yellow: within limits)" : " (red: out of limits)";
  return "";
}

}  // namespace

std::vector<std::string> PageTextLines(std::span<const TextRun> runs) {
  std::map<int, std::vector<const TextRun*>> rows;
  for (const TextRun& run : runs) rows[run.y].push_back(&run);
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
