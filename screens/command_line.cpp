#include "command_line.h"

namespace {

// The one-line usage, ending in a line end.
std::string UsageText() { return "usage: turnwise [--help | --version]\n"; }

// "Turnwise 1.0" and a line end.
std::string VersionText() { return "Turnwise " TURNWISE_VERSION "\n"; }

// One argument only: --help and --version each stand alone, and anything beside them is refused.
constexpr std::size_t MaxArguments = 1;
const std::string HelpOption = "--help";
const std::string VersionOption = "--version";

CommandOutcome Refuse(const std::string& reason) {
  return {false, ExitBadArgument, "", "turnwise: " + reason + "\n" + UsageText()};
}

std::string Unknown(const std::string& arg) { return "unknown argument '" + arg + "'"; }

}  // namespace

std::string HelpText() {
  return UsageText() +
         "Full-screen, keyboard-driven calculator for single-layer air-core coils.\n"
         "\n"
         "Keys:\n"
         "  A, B, C          main menu: inductance from dimensions, dimensions from\n"
         "                   inductance, more about Turnwise\n"
         "  digits and .     type a value; Backspace deletes a character, Esc empties it\n"
         "  Enter, Up, Down  store the value and go to the next or previous row;\n"
         "                   Enter on the last row calculates\n"
         "  Enter, Esc       on a result: next calculation, back to the main menu\n"
         "  Esc              at the main menu: asks to quit, Enter then quits\n"
         "  F11, Alt+Enter   switch between full screen and a window\n"
         "\n"
         "Results outside the model's limits (L > 0.3D, a < 4d) are shown in red.\n"
         "\n"
         "Exit status:\n"
         "  0  quit confirmed or the window closed, or --help or --version answered\n"
         "  1  no graphics display, or one smaller than 640 by 480; the answer to\n"
         "     --help or --version could not be written\n"
         "  2  an argument the program does not take\n"
         "  130, 143  ended by SIGINT or SIGTERM (128 + the signal's number)\n";
}

CommandOutcome ReadCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return {true, 0, "", ""};
  const std::string& first = args[0];
  const bool known = first == HelpOption || first == VersionOption;
  if (!known) return Refuse(Unknown(first));
  if (args.size() > MaxArguments) return Refuse(first + " takes no other argument: '" + args[MaxArguments] + "'");
  if (first == HelpOption) return {false, ExitAnswered, HelpText(), ""};
  return {false, ExitAnswered, VersionText(), ""};
}

int WriteOutcome(const CommandOutcome& outcome, std::FILE* out, std::FILE* err) {
  std::fputs(outcome.out.c_str(), out);
  const bool written = std::fflush(out) == 0 && !std::ferror(out);
  if (!written) {
    std::fputs("turnwise: could not write the answer\n", err);
  } else {
    std::fputs(outcome.err.c_str(), err);
  }
  std::fflush(err);
  return written ? outcome.exitCode : ExitWriteFailed;
}
