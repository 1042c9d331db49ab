#include "screen_checks.h"

#include <algorithm>
#include <cmath>

#include "screen_text.h"

namespace {

// Layout of the frame, x as offsets from CenterX.
constexpr int WorkHalfWidth = 300, WorkTop = 61, WorkBottom = 426;  // the work area spans -300 .. +300
constexpr int PromptTop = 428, PromptBottom = 467, PromptCornerX = 280, PromptCornerY = 447;
constexpr double PromptCornerRadius = 21.5;  // the rounded corners' slices have radius 21
constexpr int PanelLeft = -312, PanelRight = 312, PanelTop = 8, PanelBottom = 479;
constexpr int PromptY = 448;
constexpr int ResultX = 35, CaptionX = -220;
constexpr int FirstLineY = 360, SecondLineY = 375, ThirdLineY = 390;
constexpr std::size_t ResultRoom = 33;  // characters from CenterX + 35 to the edge of the work area

// Half the width of the stretch that row y may repaint, or -1: the work area, the prompt bar and
// its rounded lower corners.
int ChangeHalfWidth(int y) {
  if ((y >= WorkTop && y <= WorkBottom) || (y >= PromptTop && y <= PromptCornerY)) return WorkHalfWidth;
  if (y < PromptTop || y > PromptBottom) return -1;
  const double dy = y - PromptCornerY;
  if (dy > PromptCornerRadius) return PromptCornerX;
  return std::min(WorkHalfWidth, PromptCornerX + static_cast<int>(std::sqrt(PromptCornerRadius * PromptCornerRadius - dy * dy)));
}

// Rows top..bottom of the screen as a surface of their own.
Surface Rows(const Surface& screen, int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, screen.height - 1);
  return Surface{screen.pixels + top * screen.stride, screen.width, std::max(bottom - top + 1, 0), screen.stride};
}

std::vector<TextRun> RunsAt(const Surface& screen, int top, int bottom) {
  std::vector<TextRun> runs = ReadScreenText(Rows(screen, top, bottom));
  for (TextRun& run : runs) run.y += top;
  return runs;
}

const TextRun* RunAt(const std::vector<TextRun>& runs, int x, int y) {
  for (const TextRun& run : runs)
    if (run.x == x && run.y == y) return &run;
  return nullptr;
}

// Number texts as the forms write them, read left to right: each reader takes its part of the
// text at `at` and tells whether it was there.
struct Reading {
  const std::string& text;
  std::size_t at = 0;
};

bool Literal(Reading& r, const std::string& literal) {
  if (r.text.compare(r.at, literal.size(), literal) != 0) return false;
  r.at += literal.size();
  return true;
}

bool Digits(Reading& r) {
  const std::size_t from = r.at;
  while (r.at < r.text.size() && r.text[r.at] >= '0' && r.text[r.at] <= '9') ++r.at;
  return r.at > from;
}

// 0, or digits without a leading zero.
bool Count(Reading& r) {
  if (Literal(r, "0")) return true;
  return r.at < r.text.size() && r.text[r.at] != '0' && Digits(r);
}

bool Decimal(Reading& r) { return Digits(r) && (!Literal(r, ".") || Digits(r)); }

// An inductance: a number, perhaps a prefix (m, µ, n, or one of the program's own above 1000 H), H.
bool Henry(Reading& r) {
  if (!Decimal(r)) return false;
  if (r.at < r.text.size() && std::string("mn\xE6kMGTPEZYRQ").find(r.text[r.at]) != std::string::npos) ++r.at;
  return Literal(r, "H");
}

// A proposal's length: one decimal, whole millimetres, or a power of ten when the line is long.
bool Length(Reading& r) { return Decimal(r) && (!Literal(r, "e") || Digits(r)); }

bool AtEnd(const Reading& r) { return r.at == r.text.size(); }

// 1.78µH, perhaps with " (17 windings)" or, when that is too long, " (17w)".
bool IsInductanceLine(const std::string& text) {
  Reading r{text};
  if (!Henry(r)) return false;
  if (AtEnd(r)) return true;
  if (!Literal(r, " (")) return false;
  const std::size_t count = r.at;
  if (!Count(r) || text.compare(count, r.at - count, "0") == 0) return false;
  return (Literal(r, " windings)") || Literal(r, "w)")) && AtEnd(r);
}

// 15w (= 1.03µH)
bool IsFirstProposal(const std::string& text) {
  Reading r{text};
  return Count(r) && Literal(r, "w (= ") && Henry(r) && Literal(r, ")") && AtEnd(r);
}

// 55w on 27.5mm (= 10.1µH); one cut at the edge of the work area keeps its count and the start of
// its length.
bool IsProposal(const std::string& text, std::size_t room) {
  Reading r{text};
  if (!Count(r) || !Literal(r, "w on ") || !Length(r)) return false;
  if (Literal(r, "mm (= ") && Henry(r) && Literal(r, ")") && AtEnd(r)) return true;
  return text.size() == room;
}

std::string Describe(const char* what, const TextRun* run) {
  if (run == nullptr) return std::string(what) + ": nothing readable";
  return std::string(what) + ": \"" + Cp437ToUtf8(run->text) + "\" in colour " + std::to_string(run->colour);
}

bool IsResultColour(int colour) { return colour == 12 || colour == 14; }

std::string CheckProposal(const char* what, const TextRun* run, bool alwaysYellow) {
  if (run == nullptr) return Describe(what, run);
  if (!IsProposal(run->text, ResultRoom)) return Describe(what, run) + " is not a proposal";
  if (alwaysYellow ? run->colour != 14 : !IsResultColour(run->colour)) return Describe(what, run) + ", wrong colour";
  return "";
}

}  // namespace

FrameReference TakeFrameReference(const Surface& screen, int centerX) {
  FrameReference r{screen.width, screen.height, centerX, {}, {}, {}};
  r.pixels.resize(std::size_t(screen.width) * screen.height);
  r.changeFirst.assign(screen.height, 0);
  r.changeLast.assign(screen.height, -1);
  for (int y = 0; y < screen.height; ++y) {
    std::copy_n(screen.pixels + y * screen.stride, screen.width, r.pixels.begin() + std::ptrdiff_t(y) * screen.width);
    const int half = ChangeHalfWidth(y);
    if (half < 0) continue;
    r.changeFirst[y] = std::max(0, centerX - half);
    r.changeLast[y] = std::min(screen.width - 1, centerX + half);
  }
  return r;
}

std::string CheckFrame(const FrameReference& r, const Surface& screen) {
  if (screen.width != r.width || screen.height != r.height) return "screen size changed";
  for (int y = 0; y < r.height; ++y) {
    const std::uint8_t* now = screen.pixels + y * screen.stride;
    const std::uint8_t* then = r.pixels.data() + std::ptrdiff_t(y) * r.width;
    const int first = r.changeFirst[y] <= r.changeLast[y] ? r.changeFirst[y] : r.width;
    const int last = r.changeFirst[y] <= r.changeLast[y] ? r.changeLast[y] : r.width - 1;
    if (std::equal(now, now + first, then) && std::equal(now + last + 1, now + r.width, then + last + 1)) continue;
    for (int x = 0; x < r.width; ++x) {
      if ((x >= first && x <= last) || now[x] == then[x]) continue;
      const int rx = x - r.centerX;
      const bool outside = rx < PanelLeft || rx > PanelRight || y < PanelTop || y > PanelBottom;
      return std::string(outside ? "pixel outside the panel" : "frame pixel") + " changed at (" + std::to_string(x) +
             ", " + std::to_string(y) + "): colour " + std::to_string(then[x]) + " became " + std::to_string(now[x]);
    }
  }
  return "";
}

std::string PromptBarText(const Surface& screen) {
  std::vector<TextRun> runs = RunsAt(screen, PromptTop, PromptBottom);
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const TextRun& r) { return r.y != PromptY || r.size != 1; }),
             runs.end());
  if (runs.empty()) return "";
  int left = runs[0].x;
  for (const TextRun& run : runs) left = std::min(left, run.x);
  // The hint is drawn in yellow and its key names again in green, on one character grid.
  std::string text;
  for (const TextRun& run : runs) {
    if ((run.x - left) % 8 != 0) return "(runs off the grid)";
    const std::size_t at = (run.x - left) / 8;
    if (text.size() < at + run.text.size()) text.resize(at + run.text.size(), ' ');
    for (std::size_t k = 0; k < run.text.size(); ++k)
      if (run.text[k] != ' ') text[at + k] = run.text[k];
  }
  return text;
}

std::string CheckInductanceResult(const Surface& screen, int centerX) {
  const std::vector<TextRun> runs = RunsAt(screen, FirstLineY - 10, ThirdLineY + 10);
  const TextRun* line = RunAt(runs, centerX + ResultX, FirstLineY);
  if (line == nullptr || !IsInductanceLine(line->text)) return Describe("inductance line", line);
  if (!IsResultColour(line->colour)) return Describe("inductance line", line) + ", wrong colour";
  for (const TextRun& run : runs)
    if (run.y > FirstLineY) return Describe("text below the inductance line", &run);
  return "";
}

std::string CheckWindingsResult(const Surface& screen, int centerX) {
  const std::vector<TextRun> runs = RunsAt(screen, FirstLineY - 10, ThirdLineY + 10);
  const TextRun* first = RunAt(runs, centerX + ResultX, FirstLineY);
  if (first == nullptr || !IsFirstProposal(first->text)) return Describe("first proposal", first);
  if (!IsResultColour(first->colour)) return Describe("first proposal", first) + ", wrong colour";
  const TextRun* caption2 = RunAt(runs, centerX + CaptionX, SecondLineY);
  const TextRun* caption3 = RunAt(runs, centerX + CaptionX, ThirdLineY);
  const std::string fewest = "Optimizing number of windings :", length = "Optimizing total coil length  :";
  std::size_t expected = 1;
  if (caption2 != nullptr && caption2->text == fewest) {
    if (std::string e = CheckProposal("fewest windings", RunAt(runs, centerX + ResultX, SecondLineY), false); !e.empty()) return e;
    expected += 2;
    if (caption3 != nullptr) {
      if (caption3->text != length) return Describe("third caption", caption3);
      if (std::string e = CheckProposal("best length", RunAt(runs, centerX + ResultX, ThirdLineY), true); !e.empty()) return e;
      expected += 2;
    }
  } else if (caption2 != nullptr) {
    if (caption2->text != length) return Describe("second caption", caption2);
    if (std::string e = CheckProposal("best length", RunAt(runs, centerX + ResultX, SecondLineY), true); !e.empty()) return e;
    expected += 2;
  }
  // Below the label of the calculate row nothing else may show.
  std::size_t seen = 0;
  for (const TextRun& run : runs) seen += run.x >= centerX + CaptionX && (run.y > FirstLineY || run.x > centerX);
  if (seen != expected) return "stray text among the proposals (" + std::to_string(seen) + " runs, expected " +
                               std::to_string(expected) + ")";
  return "";
}
