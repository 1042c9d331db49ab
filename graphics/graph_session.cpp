// Opening and closing the graphics screen, and the result codes of the start-up.
#include <new>
#include <string>
#include <vector>

#include "graph.h"
#include "graph_state.h"
#include "host.h"

namespace {

constexpr int VgaDriver = 9;   // what autodetection reports: a VGA-class adapter
constexpr int VgaHiMode = 2;   // and its 16-colour high-resolution mode

// The start-up code of each way the host's opening of the screen can fail.
GraphCode StartUpCode(DisplayCode code) {
  switch (code) {
    case DisplayOk: return GrOk;
    case DisplayNotFound: return GrNotDetected;
    case DisplayNoMemory: return GrNoLoadMem;
    case DisplayTooFewDescriptors: return GrIOError;
    case DisplayFailed: break;
  }
  return GrError;
}

// The drawing state every fresh screen starts with.
void ResetDrawingState(GraphState& g) {
  g.viewX1 = 0;
  g.viewY1 = 0;
  g.viewX2 = g.width - 1;
  g.viewY2 = g.height - 1;
  g.clip = true;
  g.colour = White;
  g.bkColour = Black;
  g.lineStyle = SolidLn;
  g.thickness = NormWidth;
  g.linePattern = 0xFFFF;
  g.fillPattern = SolidFill;
  g.fillColour = White;
  g.justifyH = LeftText;
  g.justifyV = TopText;
  g.textSize = 1;
}

}  // namespace

int RegisterBGIdriver(int image) {
  if (image >= DriverATT && image <= DriverCGA) {
    Graph().registered |= 1u << image;
    return image;
  }
  Graph().result = GrInvalidDriver;
  return GrInvalidDriver;
}

void InitGraph(int& driver, int& mode, const std::string& /*path: the drivers are built in*/) {
  GraphState& g = Graph();
  if (g.open) CloseGraph();
  // Autodetection finds a VGA-class display, whose driver is built in only once registered; there
  // are no driver files to load instead.
  if ((g.registered & (1u << DriverEGAVGA)) == 0) {
    g.result = GrFileNotFound;
    driver = GrFileNotFound;
    return;
  }
  const DisplayOpen display = HostOpenDisplay();
  if (display.code != DisplayOk) {
    g.result = StartUpCode(display.code);
    driver = g.result;
    return;
  }
  try {
    g.framebuffer.assign(std::size_t(display.width) * std::size_t(display.height), Black);
  } catch (const std::bad_alloc&) {  // under a memory limit: reported like a driver without memory
    HostCloseDisplay();
    g.result = GrNoLoadMem;
    driver = GrNoLoadMem;
    return;
  }
  g.width = display.width;
  g.height = display.height;
  g.open = true;
  g.result = GrOk;
  g.text = TextRecord{};
  g.showing = ShowingNothing;
  ResetDrawingState(g);
  ++g.revision;
  driver = VgaDriver;
  mode = VgaHiMode;
}

int GraphResult() {
  const int code = Graph().result;
  Graph().result = GrOk;
  return code;
}

std::string GraphErrorMsg(int code) {
  switch (code) {
    case GrOk: return "no error";
    case GrNoInitGraph: return "graphics not initialized";
    case GrNotDetected: return "no graphics display found";
    case GrFileNotFound: return "graphics driver file not found";
    case GrInvalidDriver: return "invalid graphics driver";
    case GrNoLoadMem: return "not enough memory to load the graphics driver";
    case GrInvalidMode: return "graphics mode not supported";
    case GrError: return "the graphics window could not be opened";
    case GrIOError: return "too few file descriptors to reach the display (see ulimit -n)";
    default: return "unknown graphics error " + std::to_string(code);
  }
}

int GetMaxX() { return Graph().width - 1; }

int GetMaxY() { return Graph().height - 1; }

void CloseGraph() {
  if (!Graph().open) return;
  HostCloseDisplay();
  Graph().open = false;
}

void PresentScreen() {
  GraphState& g = Graph();
  if (!g.open || g.presented == g.revision) return;
  const Surface screen = ScreenSurface();
  const std::vector<TextRun> runs = VisibleRuns(g.text);
  HostPresent(ScreenPicture{PictureImage{screen.pixels, screen.width, screen.height, screen.stride}, runs, g.showing});
  g.presented = g.revision;
}
