#include "inductance_form.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "form_results.h"
#include "form_rows.h"
#include "frame.h"
#include "graph.h"
#include "host.h"
#include "number_text.h"
#include "numeric_field.h"

namespace {

constexpr int ResultErase = 26;  // block characters that clear the result line at least
constexpr std::uint8_t WindingsLength = 10;
constexpr int WindingsRowY = 345;

const FormLabels Labels = {LengthLabel, DiameterLabel, WireLabel,
                           "Number of windings W          :", InductanceCaption};
const std::string WindingsPrompt = "Enter the number of windings";
const std::string CalculateHint = "Press <Enter> to calculate the inductance";

// The values of one visit; all 0 when the form starts.
struct InductanceValues {
  double L = 0;
  double D = 0;
  double d = 0;
  std::int32_t W = 0;  // what was typed, up to 2147483647
};

// Windings row: the count is edited as digits; a lone Alt restores the stored count.
NavCode WindingsRow(std::int32_t& W) {
  const int x = CenterX + FieldOffset;
  ShowRowPrompt(WindingsPrompt);
  std::string text;
  NavCode nav = NavPending;
  do {
    text = W == 0 ? std::string() : std::to_string(W);
    nav = EditField(static_cast<std::int16_t>(x), WindingsRowY, Yellow, Blue, WindingsLength, FieldDigits, text);
  } while (nav != NavEnter && nav != NavUp && nav != NavDown);
  W = ParseCount(text);
  EraseBlocks(x, WindingsRowY, WindingsLength);
  OutTextXY(x, WindingsRowY, std::to_string(W));
  return nav;
}

// Draws the inductance into row 5 and waits at the result prompt; NavLeave after Esc, else NavEnter.
NavCode ShowInductanceResult(const InductanceValues& v) {
  const int x = CenterX + FieldOffset;
  EraseBlocks(x, CalculateRowY, 1);
  const ResultLine line = InductanceResult(v.L, v.D, v.d, v.W);
  DrawResult(x, CalculateRowY, line);
  NoteScreen(ShowingInductanceResult);
  HostShowCalculation({ShownCalculation::FormInductance, v.L, v.D, v.d, v.W, 0});
  const NavCode nav = ResultPrompt();
  NoteScreen(ShowingInductanceForm);
  EraseBlocks(x, CalculateRowY, std::max<int>(ResultErase, static_cast<int>(line.text.size())));
  HostShowCalculation({});
  return nav;
}

}  // namespace

void InductanceForm() {
  NoteScreen(ShowingInductanceForm);
  InductanceValues v;
  RunForm(
      Labels, CalculateHint,
      [&v](int row) {
        switch (row) {
          case 1: return NumericField(static_cast<std::int16_t>(RowY(1)), LengthPrompt, v.L);
          case 2: return NumericField(static_cast<std::int16_t>(RowY(2)), DiameterPrompt, v.D);
          case 3: return NumericField(static_cast<std::int16_t>(RowY(3)), WirePrompt, v.d);
          default: return WindingsRow(v.W);
        }
      },
      [&v] { return ShowInductanceResult(v); });
}
