// Opens graphics on the real host, draws the test picture and echoes, one line each, every key byte
// it reads ("key 97") and every change of the Alt bit ("alt 1", "alt 0"). It prints "size W H" and
// "ready" once the screen is open, and runs until the window closes or a signal ends it.
#include <string>

#include "console.h"
#include "graph.h"
#include "host.h"
#include "keyboard.h"
#include "test_picture.h"

int main() {
  HostStartProcess();
  ClrScr();
  for (int image : {DriverATT, DriverEGAVGA, DriverIBM8514, DriverCGA}) RegisterBGIdriver(image);
  int driver = DetectDriver, mode = 0;
  InitGraph(driver, mode, "");
  const int code = GraphResult();
  if (code != GrOk) {
    ConsoleWriteLine("Graphic error detected : " + GraphErrorMsg(code));
    Halt(1);
  }
  ConsoleWriteLine("size " + std::to_string(GetMaxX() + 1) + " " + std::to_string(GetMaxY() + 1));
  SetBeforeWait(PresentScreen);
  if (GetMaxX() >= 639 && GetMaxY() >= 479) DrawTestPicture();
  ConsoleWriteLine("ready");
  bool alt = false;
  try {
    for (;;) {
      while (KeyPressed()) ConsoleWriteLine("key " + std::to_string(ReadKey()));
      const bool held = (KeyboardFlags() & FlagAlt) != 0;
      if (held != alt) ConsoleWriteLine(held ? "alt 1" : "alt 0");
      alt = held;
      WaitForInput();
    }
  } catch (const QuitRequest&) {
    // the window closed (SIGTERM and SIGINT end the program in the host)
  }
  CloseGraph();
  return 0;
}
