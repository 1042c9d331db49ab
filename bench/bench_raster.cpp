// Reading the screen's text back (target: well under 10 ms for a full 640x480 screen), the runs of
// the drawing layer's text record handed over with every picture, and drawing the main screen
// (with the record kept up to date).
#include <benchmark/benchmark.h>

#include <string>

#include "graph.h"
#include "graph_state.h"
#include "main_screen.h"
#include "screen_text.h"

namespace {

constexpr int CenterX = 319;

void OpenScreen() {
  ResetGraphState();
  GraphState& g = Graph();
  g.framebuffer.assign(640 * 480, 0);
  g.width = 640;
  g.height = 480;
  g.open = true;
  g.viewX2 = 639;
  g.viewY2 = 479;
}

// The main screen: frame, title, diagram, menu, hint.
void BM_ReadMainScreen(benchmark::State& state) {
  OpenScreen();
  DrawMainScreen(CenterX);
  for (auto _ : state) benchmark::DoNotOptimize(ReadScreenText(ScreenSurface()));
}
BENCHMARK(BM_ReadMainScreen)->Unit(benchmark::kMillisecond);

// The worst case: frame and diagram, and every free row of the work area full of text in four
// colours, plus size-2 and size-4 lines.
void DrawScreenFullOfText() {
  OpenScreen();
  DrawMainScreen(CenterX);
  SetTextJustify(CenterText, CenterText);
  SetTextStyle(DefaultFont, HorizDir, 1);
  const std::string line = "limitations is exceeded the results will be printed in red. 0.1\xE6H to 10mH";
  const int colours[] = {Yellow, LightGreen, LightRed, White};
  for (int k = 0; k < 12; ++k) {
    SetColor(colours[k % 4]);
    OutTextXY(CenterX, 270 + 13 * k, line);
  }
  for (int y = 70; y < 120; y += 10) OutTextXY(CenterX, y, line);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(CenterX, 100, "Turnwise V1.0 Turnwise V1.0");
  SetTextStyle(DefaultFont, HorizDir, 4);
  OutTextXY(CenterX - 150, 200, "Q u i t ?");
}

void BM_ReadScreenFullOfText(benchmark::State& state) {
  DrawScreenFullOfText();
  for (auto _ : state) benchmark::DoNotOptimize(ReadScreenText(ScreenSurface()));
}
BENCHMARK(BM_ReadScreenFullOfText)->Unit(benchmark::kMillisecond);

void BM_RecordedRunsFullOfText(benchmark::State& state) {
  DrawScreenFullOfText();
  for (auto _ : state) benchmark::DoNotOptimize(VisibleRuns(Graph().text));
}
BENCHMARK(BM_RecordedRunsFullOfText)->Unit(benchmark::kMicrosecond);

void BM_DrawMainScreen(benchmark::State& state) {
  OpenScreen();
  for (auto _ : state) {
    DrawMainScreen(CenterX);
    benchmark::DoNotOptimize(Graph().framebuffer.data());
  }
}
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
