// Opening the graphics screen on the headless host: sizes, the no-display failure, result codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "graph.h"
#include "graph_state.h"
#include "headless.h"

namespace {

void OpenOn(const HeadlessSetup& setup) {
  HeadlessStart(setup, {});
  RegisterBGIdriver(DriverEGAVGA);
  int driver = DetectDriver, mode = 0;
  InitGraph(driver, mode, "");
}

TEST(GraphSession, OpensAnySizeWithTheDefaultDrawingState) {
  const HeadlessSetup sizes[] = {{640, 480, true}, {640, 350, true}, {1024, 768, true}};
  for (const HeadlessSetup& setup : sizes) {
    SCOPED_TRACE(std::to_string(setup.width) + "x" + std::to_string(setup.height));
    HeadlessStart(setup, {});
    GraphState& g = Graph();
    g.colour = 3, g.thickness = 3, g.fillPattern = CloseDotFill, g.textSize = 4, g.viewX1 = 7;  // left-overs
    const std::uint64_t before = g.revision;
    RegisterBGIdriver(DriverEGAVGA);
    int driver = DetectDriver, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), GrOk);
    EXPECT_EQ(GetMaxX(), setup.width - 1);
    EXPECT_EQ(GetMaxY(), setup.height - 1);
    EXPECT_TRUE(g.open);
    EXPECT_GT(g.revision, before);
    ASSERT_EQ(g.framebuffer.size(), std::size_t(setup.width * setup.height));
    EXPECT_TRUE(std::all_of(g.framebuffer.begin(), g.framebuffer.end(), [](std::uint8_t p) { return p == 0; }));
    EXPECT_EQ(std::vector<int>({g.viewX1, g.viewY1, g.viewX2, g.viewY2}),
              std::vector<int>({0, 0, setup.width - 1, setup.height - 1}));
    EXPECT_TRUE(g.clip);
    EXPECT_EQ(std::vector<int>({g.colour, g.bkColour, g.lineStyle, g.thickness, g.fillPattern, g.fillColour}),
              std::vector<int>({White, Black, SolidLn, NormWidth, SolidFill, White}));
    EXPECT_EQ(g.linePattern, 0xFFFFu);
    EXPECT_EQ(std::vector<int>({g.justifyH, g.justifyV, g.textSize}), std::vector<int>({LeftText, TopText, 1}));
    CloseGraph();
    EXPECT_FALSE(g.open);
  }
}

TEST(GraphSession, NoDisplayFailsWithAPlainMessage) {
  OpenOn({640, 480, false});
  const int code = GraphResult();
  EXPECT_EQ(code, GrNotDetected);
  EXPECT_EQ(GraphErrorMsg(code), "no graphics display found");
  EXPECT_EQ(GraphResult(), GrOk);  // reading the result resets it
  EXPECT_FALSE(Graph().open);
}

// Without its driver registered the VGA display cannot be opened: there is no driver file either.
TEST(GraphSession, OpensOnlyWithTheVgaDriverRegistered) {
  HeadlessStart({}, {});  // a fresh graphics state: nothing registered
  for (int image : {DriverATT, DriverIBM8514, DriverCGA}) RegisterBGIdriver(image);
  int driver = DetectDriver, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), GrFileNotFound);
  EXPECT_FALSE(Graph().open);
  RegisterBGIdriver(DriverEGAVGA);
  driver = DetectDriver;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), GrOk);
  EXPECT_TRUE(Graph().open);
  CloseGraph();
  driver = DetectDriver;
  InitGraph(driver, mode, "");  // the registration outlasts CloseGraph
  EXPECT_EQ(GraphResult(), GrOk);
  CloseGraph();
}

TEST(GraphSession, RegistersOnlyTheBuiltInDrivers) {
  HeadlessStart({}, {});
  for (int image : {DriverATT, DriverEGAVGA, DriverIBM8514, DriverCGA}) {
    SCOPED_TRACE(image);
    EXPECT_GE(RegisterBGIdriver(image), 0);
    EXPECT_EQ(GraphResult(), GrOk);
  }
  for (int image : {0, 5, -1}) {
    SCOPED_TRACE(image);
    EXPECT_LT(RegisterBGIdriver(image), 0);
    EXPECT_EQ(GraphResult(), GrInvalidDriver);
  }
}

TEST(GraphSession, EveryResultCodeHasItsOwnMessage) {
  const int codes[] = {GrOk, GrNoInitGraph, GrNotDetected, GrFileNotFound, GrInvalidDriver,
                       GrNoLoadMem, GrInvalidMode, GrError, GrIOError, -7, -99};
  std::set<std::string> messages;
  for (int code : codes) {
    SCOPED_TRACE(code);
    const std::string message = GraphErrorMsg(code);
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(messages.insert(message).second) << "repeated: " << message;
  }
}

}  // namespace
