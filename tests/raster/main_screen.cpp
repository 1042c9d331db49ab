#include "main_screen.h"

#include "graph.h"
#include "graph_state.h"

void DrawFrame(int cx) {
  SetBkColor(Black);
  SetColor(Black);
  SetViewPort(0, 0, Graph().width - 1, Graph().height - 1, true);
  SetFillStyle(SolidFill, Blue);
  PieSlice(cx - 290, 30, 90, 180, 22);
  PieSlice(cx - 290, 457, 180, 270, 22);
  PieSlice(cx + 290, 30, 0, 90, 22);
  PieSlice(cx + 290, 457, 270, 360, 22);
  Bar(cx - 312, 30, cx + 312, 458);
  Bar(cx - 290, 8, cx + 290, 30);
  Bar(cx - 290, 457, cx + 290, 479);
  SetColor(Yellow);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Arc(cx - 280, 40, 90, 180, 22);
  Arc(cx + 280, 40, 0, 90, 22);
  Arc(cx - 280, 447, 180, 270, 22);
  Arc(cx + 280, 447, 270, 360, 22);
  Line(cx - 280, 18, cx + 280, 18);
  Line(cx - 280, 469, cx + 280, 469);
  Line(cx - 302, 40, cx - 302, 447);
  Line(cx + 302, 40, cx + 302, 447);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(cx - 302, 60, cx + 302, 60);
  Line(cx - 302, 427, cx + 302, 427);
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(cx, 40, "Turnwise V1.0");
}

void DrawCoilPicture(int cx) {
  const auto line = [cx](int x1, int y1, int x2, int y2) { Line(cx + x1, y1, cx + x2, y2); };
  SetColor(Yellow);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(CloseDotFill, Yellow);
  for (int i = -3; i <= 3; ++i) {
    FillEllipse(cx + 20 * i, 150, 5, 5);
    if (i < 3) FillEllipse(cx + 20 * i + 10, 230, 5, 5);
  }
  SetLineStyle(DottedLn, 0, NormWidth);
  for (int i = -3; i <= 3; ++i) {
    line(20 * i - 5, 150, 20 * i + 5, 230);
    line(20 * i + 5, 150, 20 * i + 15, 230);
    if (i < 3) {
      line(20 * i + 5, 230, 20 * i + 15, 150);
      line(20 * i + 15, 230, 20 * i + 25, 150);
    }
  }
  line(-75, 230, -65, 150), line(-65, 230, -55, 150), line(-75, 230, -75, 250);
  line(-65, 230, -65, 250), line(-75, 250, -65, 250), line(65, 230, 65, 250);
  line(75, 230, 75, 250), line(65, 250, 75, 250);
  SetColor(LightRed);
  SetLineStyle(SolidLn, 0, NormWidth);
  line(-4, 230, -4, 250), line(-16, 230, -16, 250), line(-26, 245, 6, 245);
  line(-17, 245, -20, 248), line(-17, 245, -20, 242), line(-3, 245, 0, 248), line(-3, 245, 0, 242);
  OutTextXY(cx - 9, 257, "d");
  line(45, 230, 45, 250), line(35, 230, 35, 250), line(25, 245, 55, 245);
  line(34, 245, 31, 248), line(34, 245, 31, 242), line(46, 245, 49, 248), line(46, 245, 49, 242);
  OutTextXY(cx + 40, 257, "a");
  line(50, 224, 90, 224), line(60, 156, 90, 156), line(85, 156, 85, 224);
  line(85, 157, 88, 160), line(85, 157, 82, 160), line(85, 223, 88, 220), line(85, 223, 82, 220);
  OutTextXY(cx + 93, 190, "D");
  line(-66, 150, -66, 130), line(66, 150, 66, 130), line(-66, 135, 66, 135);
  line(-65, 135, -62, 132), line(65, 135, 62, 138), line(65, 135, 62, 132), line(-65, 135, -62, 138);
  OutTextXY(cx, 127, "L");
  line(-75, 150, -90, 150), line(-75, 150, -78, 153), line(-75, 150, -78, 147);
  OutTextXY(cx - 170, 150, "count windings here");
}

void DrawKeyHint(int cx, const std::string& text) {
  SetColor(Yellow);
  OutTextXY(cx, 448, text);
  std::string keys = text;
  bool inKey = false;
  for (char& ch : keys) {
    const char was = ch;
    if (ch == '<') inKey = true;
    if (!inKey) ch = ' ';
    if (was == '>') inKey = false;
  }
  SetColor(LightGreen);
  OutTextXY(cx, 448, keys);
  SetColor(Yellow);
}

void DrawMainScreen(int cx) {
  DrawFrame(cx);
  SetFillStyle(SolidFill, Blue);
  Bar(cx - 300, 61, cx + 300, 426);
  SetColor(LightGreen);
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(cx, 80, "single layer coil calculations (Quarn - 1998)");
  DrawCoilPicture(cx);
  SetColor(Yellow);
  OutTextXY(cx, 330, "A : calculate inductance from dimensions");
  OutTextXY(cx, 360, "B : calculate dimensions from inductance");
  OutTextXY(cx, 390, "C : more about Turnwise                 ");
  SetColor(LightGreen);
  OutTextXY(cx, 330, "A                                       ");
  OutTextXY(cx, 360, "B                                       ");
  OutTextXY(cx, 390, "C                                       ");
  // The prompt bar, cleared as the program does, then the hint.
  SetColor(Yellow);
  SetFillStyle(SolidFill, Blue);
  PieSlice(cx - 280, 447, 180, 270, 21);
  PieSlice(cx + 280, 447, 270, 360, 21);
  Bar(cx - 300, 428, cx + 300, 447);
  Bar(cx - 280, 447, cx + 280, 467);
  DrawKeyHint(cx, "Select with <A> - <B> - <C> or press <Esc> to exit program");
}
