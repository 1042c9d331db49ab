#include "windings_form.h"

#include <algorithm>
#include <string>
#include <vector>

#include "form_results.h"
#include "form_rows.h"
#include "frame.h"
#include "graph.h"
#include "host.h"
#include "numeric_field.h"

namespace {

constexpr int FirstLineErase = 26;     // block characters that clear line 1 at least
// Block characters from CenterX - 220 that clear a caption and its proposal: 64 would reach only
// CenterX + 291, short of the longest proposal; 65 reach the end of the work area.
constexpr int ProposalErase = (WorkAreaRight + 1 - LabelOffset) / CharWidth;
constexpr int FewestY = 375;

const FormLabels Labels = {LengthLabel, DiameterLabel, WireLabel,
                           "Inductance H (\xE6H)             :", WindingsCaption};
const std::string InductancePrompt = "Enter the inductance in \xE6H";
const std::string CalculateHint = "Press <Enter> to calculate the number of windings";

// The values of one visit; all 0 when the form starts.
struct WindingsValues {
  double L = 0;
  double D = 0;
  double d = 0;
  double microhenry = 0;  // the wanted inductance
};

// Draws the proposals into rows 360 to 390 and waits at the result prompt; NavLeave after Esc, else NavEnter.
NavCode ShowWindingsResult(const WindingsValues& v) {
  const int x = CenterX + FieldOffset;
  const int captionX = CenterX + LabelOffset;
  EraseBlocks(x, CalculateRowY, 1);
  const std::vector<ResultLine> lines = WindingsResult(v.L, v.D, v.d, v.microhenry);
  // The lines lie one row apart from the calculate row down; the length line moves up without the fewest.
  int y = CalculateRowY;
  bool hasFewest = false;
  for (const ResultLine& line : lines) {
    if (y != CalculateRowY) DrawLine(captionX, y, line.caption, Yellow);  // row 5 shows it as its label
    DrawResult(x, y, line);
    hasFewest = hasFewest || line.kind == LineFewest;
    y += RowPitch;
  }
  NoteScreen(ShowingWindingsResult);
  HostShowCalculation({ShownCalculation::FormWindings, v.L, v.D, v.d, 0, v.microhenry});
  const NavCode nav = ResultPrompt();
  NoteScreen(ShowingWindingsForm);
  EraseBlocks(x, CalculateRowY, std::max<int>(FirstLineErase, static_cast<int>(lines.front().text.size())));
  EraseBlocks(captionX, FewestY, ProposalErase);
  EraseBlocks(captionX, hasFewest ? FewestY + RowPitch : FewestY, ProposalErase);
  HostShowCalculation({});
  return nav;
}

}  // namespace

void WindingsForm() {
  NoteScreen(ShowingWindingsForm);
  WindingsValues v;
  // Every value row here is a floating value, the wanted inductance included.
  double* const values[] = {&v.L, &v.D, &v.d, &v.microhenry};
  const std::string* const prompts[] = {&LengthPrompt, &DiameterPrompt, &WirePrompt, &InductancePrompt};
  RunForm(
      Labels, CalculateHint,
      [&](int row) { return NumericField(static_cast<std::int16_t>(RowY(row)), *prompts[row - 1], *values[row - 1]); },
      [&v] { return ShowWindingsResult(v); });
}
