#include "program.h"

#include "console.h"
#include "frame.h"
#include "graph.h"
#include "keyboard.h"
#include "menus.h"

int TurnwiseMain() {
  ClrScr();
  OpenGraphicsScreen();
  try {
    MainLoop();
  } catch (const QuitRequest&) {
    // The window closed from outside: ends as a confirmed quit does.
  }
  CloseGraph();
  return 0;
}
