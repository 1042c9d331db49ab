// The five-row layout and navigation both calculation forms share: labels, the state table,
// the calculate row's key prompt, the result prompt and erasing with block characters.
// Layout x values are offsets from CenterX, y values absolute. Every operation leaves colour 14
// and the justification LeftText, CenterText.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "field_editor.h"
#include "form_results.h"
#include "graph.h"
#include "frame.h"

constexpr int FormRowCount = 5;           // four value rows and the calculate row
constexpr int FirstRowY = 300;            // y of row 1
constexpr int RowPitch = 15;              // rows lie 15 pixels apart
constexpr int LabelOffset = -220;         // labels and captions start at CenterX - 220
constexpr int FieldOffset = 35;           // fields, the row-5 cursor and results start at CenterX + 35
constexpr int CalculateRowY = 360;        // row 5, where the results begin
constexpr int WorkAreaRight = AreaHalfWidth;  // last pixel of the work area, CenterX + 300
// The result texts are laid out for the room from the field to the edge of the work area.
static_assert((WorkAreaRight + 1 - FieldOffset) / CharWidth == ResultRoom);

using FormLabels = std::array<std::string, FormRowCount>;

// Rows 1 to 3 are the same in both forms: the coil's dimensions in mm.
inline const std::string LengthLabel = "Total coil length L (mm)      :";
inline const std::string DiameterLabel = "Inner coil diameter D (mm)    :";
inline const std::string WireLabel = "Wire diameter d (mm)          :";
inline const std::string LengthPrompt = "Enter the total coil length (L) in mm";
inline const std::string DiameterPrompt = "Enter the inner coil diameter (D) in mm";
inline const std::string WirePrompt = "Enter the wire diameter (d) in mm";

int RowY(int row);                                  // pixel y of row 1 to 5
void ShowRowPrompt(const std::string& prompt);      // prompt bar cleared, prompt centred in plain yellow
// Result prompt: shows the next-calculation hint and waits for Enter (NavEnter) or Esc (NavLeave).
NavCode ResultPrompt();
// Runs a form from row 1 until a row is left with NavLeave: labels drawn once, valueRow(row) edits rows
// 1 to 4, the calculate row waits at calculateHint and runs showResult() on Enter; each returns how it
// was left; Enter and Down go to the next row, Up to the one before, both wrapping around.
void RunForm(const FormLabels& labels, const std::string& calculateHint,
             const std::function<NavCode(int row)>& valueRow, const std::function<NavCode()>& showResult);
void EraseBlocks(int x, int y, int count);          // count block characters in colour 1 at (x, y), then colour 14
void DrawLine(int x, int y, const std::string& text, int colour);  // text in colour at (x, y), then colour 14
// A result line's text at (x, y): light red when the line is red, else yellow, noted as a result
// marked as its colour says (the limit it breaks, or a proposal short of its target); then colour 14.
void DrawResult(int x, int y, const ResultLine& line);
