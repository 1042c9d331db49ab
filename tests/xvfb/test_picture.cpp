#include "test_picture.h"

#include <string>

#include "graph.h"

void DrawTestPicture() {
  // Sixteen colour bars across the top half.
  for (int c = 0; c < 16; ++c) {
    SetFillStyle(SolidFill, c);
    Bar(40 * c, 0, 40 * c + 39, 239);
  }
  // A frame one pixel inside the screen edge, a diagonal and the text in two sizes.
  SetColor(Yellow);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(1, 1, 638, 1);
  Line(1, 478, 638, 478);
  Line(1, 1, 1, 478);
  Line(638, 1, 638, 478);
  Line(20, 260, 619, 459);
  SetColor(LightGreen);
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(320, 300, "Turnwise V1.0");
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(320, 330, std::string("1.78\xE6H \xDB\xDB"));
}
