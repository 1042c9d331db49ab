#include "program.h"

#include "console.h"
#include "frame.h"
#include "graph.h"
#include "menus.h"

int TurnwiseMain() {
  ClrScr();
  OpenGraphicsScreen();
  MainLoop();
  CloseGraph();
  return 0;
}
