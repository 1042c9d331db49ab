// The three screens of the information sub-menu.
#include <initializer_list>
#include <string>

#include "frame.h"
#include "graph.h"
#include "menus.h"

namespace {

void Text(int y, const std::string& text) { OutTextXY(CenterX, y, text); }

// The line with everything but the given words blanked: drawn over the line itself, centred like
// it, it repaints just those words.
std::string OnlyWords(const std::string& line, std::initializer_list<const char*> words) {
  std::string overprint(line.size(), ' ');
  for (const std::string word : words) {
    const std::size_t at = line.find(word);
    if (at != std::string::npos) overprint.replace(at, word.size(), word);
  }
  return overprint;
}

constexpr const char* LimitsLine = "was found. Limitations are L > 0.3D and a < 4d. Exceeding these";
constexpr const char* RedLine = "limitations is exceeded the results will be printed in red.";

}  // namespace

void ShowFeatures() {
  NoteScreen(ShowingFeatures);
  SetColor(Yellow);
  Text(285, "Turnwise can be used to determine the inductance or dimensions of a");
  Text(300, "single layer coil on a thin, round and non metallic former.");
  Text(315, "Calculations are based on formulas found in \"Taschenbuch der Hoch-");
  Text(330, "frequenztechnik\" (Meinke-Gundlach, 1968). It is tested on inductances");
  Text(345, "in the range of 0.1\xE6H to 10mH and a typical accuracy of 3% or better");
  Text(360, LimitsLine);
  Text(375, "limitations will result in a reduced accuracy. In case one of the");
  Text(390, RedLine);
  SetColor(LightRed);
  Text(360, OnlyWords(LimitsLine, {"L > 0.3D", "a < 4d"}));
  Text(390, OnlyWords(RedLine, {"red"}));
  SetColor(Yellow);
}

void ShowAbout() {
  NoteScreen(ShowingAbout);
  SetColor(Yellow);
  Text(300, "Turnwise is written in C++ and draws its screens through its own small");
  Text(315, "graphics layer. It is free software under the MIT licence: you may use,");
  Text(330, "copy, change and pass it on as long as the licence notice goes with it.");
  Text(345, "It comes without any warranty; you use it at your own risk.");
  Text(375, "Turnwise is made and looked after by the Turnwise project.");
  Text(390, "Please report problems on the issue tracker of the Turnwise project.");
}

void ShowSpecialCalcs() {
  NoteScreen(ShowingSpecialCalcs);
  SetColor(LightGreen);
  Text(300, "Calculate inductance from dimensions :");
  Text(360, "Calculate dimensions from inductance :");
  SetColor(Yellow);
  Text(315, "If you enter 0 for the number of windings Turnwise will calculate the");
  Text(330, "inductance for a close wound coil over the given coil length.");
  Text(375, "If you enter 0 for the total coil length Turnwise will calculate the");
  Text(390, "minimal number of windings needed to achieve the given inductance");
}
