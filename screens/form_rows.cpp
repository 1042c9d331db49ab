#include "form_rows.h"

#include "frame.h"
#include "graph.h"
#include "keyboard.h"

namespace {

const std::string ResultHint = "Press <Enter> for next calculation or <Esc> to return to previous menue";

// How the screen marks a result: within the limits in yellow, else why it is red.
ResultLimit ResultMark(const ResultLine& line) {
  if (!line.red) return ResultWithin;
  switch (line.limit) {
    case LimitLength: return ResultTooShort;
    case LimitSpacing: return ResultWideGaps;
    case LimitNoResult: return ResultNoCoil;
    case LimitWithin: break;
  }
  return ResultShortOfTarget;  // red within the limits: the fewest windings that still fall short
}

// The state table of the rows: Enter and Down go on, Up goes back, both wrap around.
int NextRow(int row, NavCode nav) {
  if (nav == NavUp) return row == 1 ? FormRowCount : row - 1;
  return row == FormRowCount ? 1 : row + 1;
}

// The five labels in yellow at CenterX - 220.
void DrawFormLabels(const FormLabels& labels) {
  SetTextJustify(LeftText, CenterText);
  SetColor(Yellow);
  for (int row = 1; row <= FormRowCount; ++row) OutTextXY(CenterX + LabelOffset, RowY(row), labels[row - 1]);
}

// Prompt bar cleared, hint centred with green key names.
void ShowRowKeyHint(const std::string& hint) {
  SetTextJustify(CenterText, CenterText);
  ClearPromptBar();
  ShowKeyHint(CenterX, PromptBarY, hint);
  SetTextJustify(LeftText, CenterText);
}

// Calculate row: shows hint and the "_" cursor, waits for Enter, cursor-up or cursor-down (Esc and all
// else ignored) and returns NavEnter, NavUp or NavDown. The cursor stays; EraseBlocks removes it.
NavCode CalculatePrompt(const std::string& hint) {
  ShowRowKeyHint(hint);
  DrawLine(CenterX + FieldOffset, CalculateRowY, "_", Yellow);
  NavCode nav = NavPending;
  while (nav == NavPending) {
    FlushKeys();
    const std::uint8_t key = ReadKey();
    if (key == KeyEnter) {
      nav = NavEnter;
    } else if (key == ExtendedKey) {
      const std::uint8_t scan = ReadKey();
      if (scan == ScanUp) nav = NavUp;
      if (scan == ScanDown) nav = NavDown;
    }
  }
  return nav;
}

}  // namespace

int RowY(int row) { return FirstRowY + RowPitch * (row - 1); }

void ShowRowPrompt(const std::string& prompt) {
  SetTextJustify(CenterText, CenterText);
  ClearPromptBar();
  OutTextXY(CenterX, PromptBarY, prompt);
  SetTextJustify(LeftText, CenterText);
}

NavCode ResultPrompt() {
  ShowRowKeyHint(ResultHint);
  std::uint8_t key = 0;
  do {
    FlushKeys();
    key = ReadKey();
  } while (key != KeyEnter && key != KeyEsc);
  return key == KeyEsc ? NavLeave : NavEnter;
}

void EraseBlocks(int x, int y, int count) {
  SetColor(Blue);
  OutTextXY(x, y, std::string(static_cast<std::size_t>(count), FullBlock));
  SetColor(Yellow);
}

void DrawLine(int x, int y, const std::string& text, int colour) {
  SetColor(colour);
  OutTextXY(x, y, text);
  SetColor(Yellow);
}

void DrawResult(int x, int y, const ResultLine& line) {
  SetColor(line.red ? LightRed : Yellow);
  OutTextNoted(x, y, line.text, TextNote{MeaningResult, ResultMark(line)});
  SetColor(Yellow);
}

void RunForm(const FormLabels& labels, const std::string& calculateHint,
             const std::function<NavCode(int row)>& valueRow, const std::function<NavCode()>& showResult) {
  DrawFormLabels(labels);
  int row = 1;
  NavCode nav = NavEnter;
  while (nav != NavLeave) {
    if (row < FormRowCount) {
      nav = valueRow(row);
    } else {
      nav = CalculatePrompt(calculateHint);
      if (nav == NavEnter) nav = showResult();
      EraseBlocks(CenterX + FieldOffset, CalculateRowY, 1);
    }
    if (nav != NavLeave) row = NextRow(row, nav);
  }
}
