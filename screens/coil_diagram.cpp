#include "coil_diagram.h"

#include "frame.h"
#include "graph.h"

namespace {

constexpr int UpperRowY = 150;  // centres of the upper wire cross-sections
constexpr int LowerRowY = 230;  // the lower row, half a pitch further right
constexpr int Pitch = 20;
constexpr int WireRadius = 5;
constexpr int LeadEndY = 250;

void L(int x1, int y1, int x2, int y2) { Line(CenterX + x1, y1, CenterX + x2, y2); }
void Label(int x, int y, const char* text) { OutTextNoted(CenterX + x, y, text, TextNote{MeaningDiagramLabel}); }

// The wire: circles of the two rows, the dotted edges between them and the two leads.
void DrawWindings() {
  SetColor(Yellow);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(CloseDotFill, Yellow);
  for (int i = -3; i <= 3; ++i) {
    FillEllipse(CenterX + Pitch * i, UpperRowY, WireRadius, WireRadius);
    if (i < 3) FillEllipse(CenterX + Pitch * i + Pitch / 2, LowerRowY, WireRadius, WireRadius);
  }
  SetLineStyle(DottedLn, 0, NormWidth);
  for (int i = -3; i <= 3; ++i) {
    const int x = Pitch * i;
    L(x - 5, UpperRowY, x + 5, LowerRowY);
    L(x + 5, UpperRowY, x + 15, LowerRowY);
    if (i < 3) {
      L(x + 5, LowerRowY, x + 15, UpperRowY);
      L(x + 15, LowerRowY, x + 25, UpperRowY);
    }
  }
  L(-75, LowerRowY, -65, UpperRowY);  // left lead rising to the first upper circle
  L(-65, LowerRowY, -55, UpperRowY);
  L(-75, LowerRowY, -75, LeadEndY);
  L(-65, LowerRowY, -65, LeadEndY);
  L(-75, LeadEndY, -65, LeadEndY);
  L(65, LowerRowY, 65, LeadEndY);     // right lead end, below the wire from the last upper circle
  L(75, LowerRowY, 75, LeadEndY);
  L(65, LeadEndY, 75, LeadEndY);
}

// d and a: arrowheads outside the extension lines, pointing inwards.
void DrawWireDimensions() {
  L(-4, 230, -4, 250);  // d across the lower circle at x = -10
  L(-16, 230, -16, 250);
  L(-26, 245, 6, 245);
  L(-17, 245, -20, 248);
  L(-17, 245, -20, 242);
  L(-3, 245, 0, 248);
  L(-3, 245, 0, 242);
  Label(-9, 257, "d");
  L(45, 230, 45, 250);  // a: the gap between the lower circles at x = +30 and +50
  L(35, 230, 35, 250);
  L(25, 245, 55, 245);
  L(34, 245, 31, 248);
  L(34, 245, 31, 242);
  L(46, 245, 49, 248);
  L(46, 245, 49, 242);
  Label(40, 257, "a");
}

// D and L: arrowheads inside, pointing outwards; then the pointer to the row to count.
void DrawCoilDimensions() {
  L(50, 224, 90, 224);  // D between the inner sides of the two rows
  L(60, 156, 90, 156);
  L(85, 156, 85, 224);
  L(85, 157, 88, 160);
  L(85, 157, 82, 160);
  L(85, 223, 88, 220);
  L(85, 223, 82, 220);
  Label(93, 190, "D");
  L(-66, 150, -66, 130);  // L over the outer sides of the first and last upper circles
  L(66, 150, 66, 130);
  L(-66, 135, 66, 135);
  L(-65, 135, -62, 132);
  L(65, 135, 62, 138);
  L(65, 135, 62, 132);
  L(-65, 135, -62, 138);
  Label(0, 127, "L");
  L(-75, 150, -90, 150);  // pointer at the first upper circle
  L(-75, 150, -78, 153);
  L(-75, 150, -78, 147);
  Label(-170, 150, "count windings here");
}

}  // namespace

void DrawCoilDiagram() {
  DrawWindings();
  SetColor(LightRed);
  SetLineStyle(SolidLn, 0, NormWidth);
  DrawWireDimensions();
  DrawCoilDimensions();
}
