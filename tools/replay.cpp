// turnwise-replay: runs the program on the headless host with a key script and prints how the
// session ended and the text the final screen shows, read back from its pixels.
//
//   turnwise-replay [--size WxH] [--png FILE] [--png-each DIR] SCRIPT
//
// Output: "console: TEXT" per console line, then "status: exit N" or "status: waiting", then
// "text: Y X COLOUR TEXT" per visible run of text (Y its vertical centre, X its left edge),
// top to bottom, then left to right. Colours 0 and 1 are backgrounds and are not reported; once
// graphics are closed no text is reported. --png writes the last picture graphics showed.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "graph_state.h"
#include "headless.h"
#include "key_script.h"
#include "png_write.h"
#include "program.h"
#include "screen_text.h"

namespace {

constexpr int MaxSide = 8192;  // largest width or height the tool sets up

struct Options {
  HeadlessSetup setup;
  std::string png;      // final screen, if not empty
  std::string pngEach;  // folder for the screen at every wait, if not empty
  std::string script;
};

const char* const Usage =
    "usage: turnwise-replay [--size WxH] [--png FILE] [--png-each DIR] SCRIPT\n"
    "  runs Turnwise headless with the key script SCRIPT, e.g. 'C{Esc}{Esc}{Enter}'\n"
    "  --size WxH     screen size in pixels (default 640x480)\n"
    "  --png FILE     write the final screen as a PNG\n"
    "  --png-each DIR write the screen at every wait for a key as DIR/0001.png, ...\n";

bool ParseSide(const std::string& text, int& side) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  side = std::stoi(text);
  return side >= 1 && side <= MaxSide;
}

bool ParseSize(const std::string& text, HeadlessSetup& setup) {
  const std::size_t cross = text.find('x');
  return cross != std::string::npos && ParseSide(text.substr(0, cross), setup.width) &&
         ParseSide(text.substr(cross + 1), setup.height);
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--size" || arg == "--png" || arg == "--png-each";
    if (takesValue && i + 1 >= argc) return error = arg + " needs a value", false;
    if (arg == "--size") {
      if (!ParseSize(argv[++i], options.setup)) return error = "bad size " + std::string(argv[i]), false;
    } else if (arg == "--png") {
      options.png = argv[++i];
    } else if (arg == "--png-each") {
      options.pngEach = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return error = "unknown option " + arg, false;
    } else if (haveScript) {
      return error = "more than one script", false;
    } else {
      options.script = arg;
      haveScript = true;
    }
  }
  if (!haveScript) return error = "no script", false;
  return true;
}

std::string Numbered(const std::string& dir, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", n);
  return dir + "/" + name;
}

// Runs the program entry; a Halt or a wait on a used-up script ends the session early.
SessionEnd RunProgram() {
  try {
    return SessionEnd{true, TurnwiseMain()};
  } catch (const SessionEnd& end) {
    return end;
  }
}

void PrintReport(const SessionEnd& end) {
  std::string out;
  for (const std::string& line : HeadlessConsoleLines()) out += "console: " + line + "\n";
  out += end.exited ? "status: exit " + std::to_string(end.exitCode) + "\n" : "status: waiting\n";
  // Once graphics are closed (or never opened) the console is what the screen shows.
  std::vector<TextRun> runs;
  if (Graph().open) runs = ReadScreenText(HeadlessShown());
  std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  for (const TextRun& run : runs) {
    if (run.colour == 0 || run.colour == 1) continue;
    out += "text: " + std::to_string(run.y) + " " + std::to_string(run.x) + " " +
           std::to_string(run.colour) + " " + Cp437ToUtf8(run.text) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  std::vector<KeyEvent> events;
  if (!ParseOptions(argc, argv, options, error) || !ParseKeyScript(options.script, events, error)) {
    std::cerr << "turnwise-replay: " << error << "\n" << Usage;
    return 2;
  }
  HeadlessStart(options.setup, events);
  int shots = 0;
  bool written = true;
  if (!options.pngEach.empty())
    HeadlessOnWait([&] { written = WritePng(Numbered(options.pngEach, ++shots), HeadlessShown()) && written; });
  const SessionEnd end = RunProgram();
  PrintReport(end);
  // The last picture graphics showed, also after they are closed; none if they never opened.
  if (!options.png.empty() && HeadlessShown().pixels != nullptr)
    written = WritePng(options.png, HeadlessShown()) && written;
  if (!written) {
    std::cerr << "turnwise-replay: could not write a PNG file\n";
    return 1;
  }
  return 0;
}
