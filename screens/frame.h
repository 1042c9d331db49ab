// Opening the graphics screen, the fixed frame, and the painting operations the screens share.
// Layout x values are offsets from CenterX, y values absolute. Each painting operation leaves colour 14.
#pragma once
#include <cstdint>
#include <string>

extern std::int16_t MaxX;     // largest x of the screen, set once by OpenGraphicsScreen
extern std::int16_t MaxY;     // largest y of the screen
extern std::int16_t CenterX;  // MaxX div 2: every layout x is an offset from it

constexpr int AreaHalfWidth = 300;  // work area and prompt bar: CenterX - 300 .. CenterX + 300
constexpr int PromptBarY = 448;     // every prompt and key hint is centred on (CenterX, 448)

void OpenGraphicsScreen();                 // opens graphics, refuses small screens, draws the frame
[[noreturn]] void GraphicsFailure(std::int16_t code);  // message on the console, exit code 1; 0 fetches GraphResult
[[noreturn]] void ResolutionFailure();    // closes graphics, two message lines, exit code 1
void ClearWorkArea();                      // repaints the work area blue
void ClearPromptBar();                     // repaints the prompt bar blue, border intact
void ShowKeyHint(std::int16_t x, std::int16_t y, const std::string& text);  // yellow, <key names> light green
void ClearInfoText();                      // erases the eight information rows, y 285 to 390
