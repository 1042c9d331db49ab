#include "menus.h"

#include <string>

#include "coil_diagram.h"
#include "field_editor.h"
#include "frame.h"
#include "graph.h"
#include "inductance_form.h"
#include "keyboard.h"
#include "windings_form.h"

namespace {

constexpr int TitleLineY = 80;
constexpr int QuitY = 230;
constexpr int MenuRowY[] = {330, 360, 390};  // the rows of 'A', 'B' and 'C'

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool IsMenuKey(char c) { return c == 'A' || c == 'B' || c == 'C' || c == MenuEsc; }

void Text(int x, int y, const std::string& text) { OutTextXY(CenterX + x, y, text); }

// Draws the three items in yellow, the hint, then each item's letter again in light green.
// All items have one length, so the letter lands on the letter of its item.
void ShowMenu(const std::string (&items)[3], const std::string& hint) {
  for (int i = 0; i < 3; ++i) Text(0, MenuRowY[i], items[i]);
  ShowKeyHint(CenterX, PromptBarY, hint);
  SetColor(LightGreen);
  for (int i = 0; i < 3; ++i) Text(0, MenuRowY[i], items[i].substr(0, 1) + std::string(items[i].size() - 1, ' '));
}

// Discards type-ahead before every key and ignores all but A, B, C (either case) and Esc.
char ReadMenuKey() {
  char key = MenuStay;
  do {
    FlushKeys();
    key = UpperCase(char(ReadKey()));
  } while (!IsMenuKey(key));
  return key;
}

void EraseMenu(std::size_t length) {
  SetColor(Blue);
  for (int y : MenuRowY) Text(0, y, std::string(length, FullBlock));
  SetColor(Yellow);
  ClearPromptBar();
}

}  // namespace

void MainLoop() {
  char key = MenuStay;
  do {
    ClearWorkArea();
    SetColor(LightGreen);
    SetTextJustify(CenterText, CenterText);
    SetTextStyle(DefaultFont, HorizDir, 1);
    Text(0, TitleLineY, "single layer coil calculations (Quarn - 1998)");
    DrawCoilDiagram();
    key = MainMenu();
    switch (key) {
      case 'A': InductanceForm(); break;
      case 'B': WindingsForm(); break;
      case 'C': InfoMenu(); break;
      default: key = ConfirmQuit(); break;
    }
  } while (key != MenuEsc);
}

char MainMenu() {
  static const std::string items[3] = {
      "A : calculate inductance from dimensions",
      "B : calculate dimensions from inductance",
      "C : more about Turnwise                 ",
  };
  NoteScreen(ShowingMainMenu);
  ClearPromptBar();
  ShowMenu(items, "Select with <A> - <B> - <C> or press <Esc> to exit program");
  const char key = ReadMenuKey();
  EraseMenu(items[0].size());
  return key;
}

char ConfirmQuit() {
  NoteScreen(ShowingQuit);
  ClearWorkArea();
  ClearPromptBar();
  FlushKeys();
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 4);
  SetColor(LightRed);
  OutTextNoted(CenterX, QuitY, "Q u i t ?", TextNote{MeaningSpacedWord});
  SetTextStyle(DefaultFont, HorizDir, 1);
  ShowKeyHint(CenterX, PromptBarY, "Quit Program, confirm with <Enter> or press any other key to continue");
  WaitKey();
  const char key = char(ReadKey()) == KeyEnter ? MenuEsc : MenuStay;
  SetColor(Yellow);
  return key;
}

void InfoMenu() {
  static const std::string items[3] = {
      "A : features and limitations ",
      "B : programming and copyright",
      "C : special calculations     ",
  };
  char key = MenuStay;
  do {
    NoteScreen(ShowingInfoMenu);
    ClearPromptBar();
    SetTextJustify(CenterText, CenterText);
    SetTextStyle(DefaultFont, HorizDir, 1);
    ShowMenu(items, "Select with <A> - <B> or press <Esc> to return to previous menue");
    key = ReadMenuKey();
    FlushKeys();
    EraseMenu(items[0].size());
    switch (key) {
      case 'A': ShowFeatures(); break;
      case 'B': ShowAbout(); break;
      case 'C': ShowSpecialCalcs(); break;
      default: break;
    }
    if (key != MenuEsc) {
      // The key that ends this wait stays pending; the next pass's FlushKeys discards it.
      ShowKeyHint(CenterX, PromptBarY, "Press any key to continue");
      WaitKey();
      ClearInfoText();
    }
  } while (key != MenuEsc);
}
