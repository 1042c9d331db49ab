// The three screens of the information sub-menu.
#include <string>

#include "frame.h"
#include "graph.h"
#include "menus.h"

namespace {

void Text(int y, const std::string& text) { OutTextXY(CenterX, y, text); }
std::string Blanks(int n) { return std::string(n, ' '); }

}  // namespace

void ShowFeatures() {
  SetColor(Yellow);
  Text(285, "Turnwise can be used to determine the inductance or dimensions of a");
  Text(300, "single layer coil on a thin, round and non metallic former.");
  Text(315, "Calculations are based on formulas found in \"Taschenbuch der Hoch-");
  Text(330, "frequenztechnik\" (Meinke-Gundlach, 1968). It is tested on inductances");
  Text(345, "in the range of 0.1\xE6H to 10mH and a typical accuracy of 3% or better");
  Text(360, "was found. Limitations are L > 0.3D and a < 4d. Exceeding these");
  Text(375, "limitations will result in a reduced accuracy. In case one of the");
  Text(390, "limitations is exceeded the results will be printed in red.");
  // Same lengths as the lines beneath, so the words are repainted red in place.
  SetColor(LightRed);
  Text(360, Blanks(27) + "L > 0.3D" + Blanks(5) + "a < 4d" + Blanks(17));
  Text(390, Blanks(55) + "red" + Blanks(1));
  SetColor(Yellow);
}

void ShowAbout() {
  SetColor(Yellow);
  Text(300, "Turnwise is written in C++ and draws its screens through its own small");
  Text(315, "graphics layer. It is free software under the MIT licence: you may use,");
  Text(330, "copy, change and pass it on as long as the licence notice goes with it.");
  Text(345, "It comes without any warranty; you use it at your own risk.");
  Text(375, "Turnwise is made and looked after by the Turnwise project.");
  Text(390, "Please report problems on the issue tracker of the Turnwise project.");
}

void ShowSpecialCalcs() {
  SetColor(LightGreen);
  Text(300, "Calculate inductance from dimensions :");
  Text(360, "Calculate dimensions from inductance :");
  SetColor(Yellow);
  Text(315, "If you enter 0 for the number of windings Turnwise will calculate the");
  Text(330, "inductance for a close wound coil over the given coil length.");
  Text(375, "If you enter 0 for the total coil length Turnwise will calculate the");
  Text(390, "minimal number of windings needed to achieve the given inductance");
}
