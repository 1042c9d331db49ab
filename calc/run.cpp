#include "run.h"

#include "arguments.h"
#include "batch.h"
#include "link.h"
#include "output.h"
#include "values.h"

#ifndef TURNWISE_VERSION
#error "the build sets TURNWISE_VERSION"
#endif

namespace {

const char* const Usage =
    "usage: turnwise-calc [--inch] [--awg N] [--json] inductance L D d W\n"
    "       turnwise-calc [--inch] [--awg N] [--json] windings L D d \xC2\xB5H\n"
    "       turnwise-calc [--inch] [--awg N] --csv inductance|windings < rows\n"
    "       each with [--freq F] [--former ER] [--tune C] [--resonate F] for the coil at its frequency,\n"
    "       or --spice --freq F for it as a SPICE subcircuit\n"
    "       turnwise-calc [--inch] [--awg N] [--freq F] --link [--base URL] inductance|windings ...\n";

const char* const Help =
    "\n"
    "Turnwise's calculations from the command line, with the same result texts as the screens.\n"
    "  inductance  L D d W   choice A: the inductance of W windings (0: close-wound)\n"
    "  windings    L D d \xC2\xB5H  choice B: windings on L, the fewest windings and the best length\n"
    "L, D and d in mm (total coil length, inner diameter, wire diameter), the inductance in \xC2\xB5H:\n"
    "decimal numbers of any length with a point or a comma (0.5, 0,5), an exponent allowed (1.5e-1);\n"
    "W a whole number 0 to 2147483647.\n"
    "Every line shown is followed by its colour on the screen with the reason for red (short coil:\n"
    "L > 0.3D broken; gap: a < 4d broken; no coil at all; falls short of the wanted inductance), and by\n"
    "an independent reference, the inductance of the helix the line describes (Neumann's integral\n"
    "along the wire, its cross-section through its geometric mean distance): at DC with a bound on\n"
    "its error and the model's difference from it, and at RF, the current on the wire's surface.\n"
    "Every coil shown is then followed by its wire (length along the helix, DC resistance and mass of\n"
    "copper at 20 \xC2\xB0" "C), its first self-resonance free and with one end grounded (from NEC2, with\n"
    "what backs it), its self-capacitance and the frequencies below which the inductance a meter reads\n"
    "across it stays within 1% and 5% of its own.\n"
    "\n"
    "limits: the range the model's searches are exact on, what the screens' fields hold:\n"
    "  L, D, d, \xC2\xB5H  0, or 0.000000001 to 9999999999 (in mm, also under --inch)\n"
    "  counts       32-bit: inductance with W 0 or too many to fit: L / d below 2147483648;\n"
    "               windings: L / d below 2147483647 and 0.3 D / d below 2147483648\n"
    "  F            1 Hz to 100 GHz (copper's skin effect is classical up to there)\n"
    "  ER           1 to 10 (the formers in use, up to alumina's 9.8)\n"
    "A value beyond them is refused with exit 2 and a line naming the limit (with --csv: a bad row).\n"
    "\n"
    "options:\n"
    "  --inch      L, D and d in inches (the result texts stay in mm, as on the screens)\n"
    "  --awg N     d from the American wire gauge N: 0000 (or 4/0), 000, 00, 0 to 40;\n"
    "              0.127 mm x 92^((36 - N) / 39); d is then left out of the values\n"
    "  --json      one JSON object with an array \"lines\"\n"
    "  --csv       rows L,D,d,W or L,D,d,\xC2\xB5H (L,D,W or L,D,\xC2\xB5H with --awg) from standard input,\n"
    "              separated by commas, semicolons or tabs: the one that splits the first line into\n"
    "              a cell per value (else whichever it holds most); a decimal comma where semicolons\n"
    "              or tabs separate; a first line of names, one per value, is a header; each row is\n"
    "              answered as it comes, one CSV row out per row in\n"
    "  --freq F    the coil at frequency F in Hz, with k, M, G or T and Hz in either case, a blank\n"
    "              before them or none (455k, 7.1M, \"7.1 MHz\", 2.4ghz); m is mega too (below 1000:\n"
    "              milli would be under 1 Hz): its own inductance and resistance there, the\n"
    "              inductance a meter reads across it, the reactance, the resistance at its\n"
    "              terminals and Q; said plainly near, at or above the self-resonance\n"
    "  --former ER the relative permittivity of the former inside the winding, 1 to 10 (default 1:\n"
    "              a free coil); the self-resonance falls with it (a model)\n"
    "  --tune C    the resonance with a capacitor C across the coil (100p, 4.7nF; 1 aF to 1 F)\n"
    "  --resonate F  the capacitor across the coil for a resonance at F\n"
    "  --spice     with --freq F: each coil as a SPICE subcircuit at F (series L and R, parallel C)\n"
    "  --link      instead of the answer, the link that opens the page on this calculation (with\n"
    "              --freq, at that frequency): index.html#inductance&L=20&D=10&d=0.5&W=20; each value\n"
    "              must be one a field of the screens holds (10 characters), exactly; --freq alone\n"
    "              of the coil's options\n"
    "  --base URL  the page's address before the '#' (default index.html)\n"
    "  --          ends the options\n"
    "  --help      this text, whatever else is given; --version alone: the version\n"
    "Each option is given once at most; --json, --csv, --spice and --link exclude each other.\n"
    "\n"
    "exit status: 0 done; 2 refused arguments (one line on stderr, nothing on stdout);\n"
    "3 with --csv when any row was bad (each reported on stderr with its line number, the others\n"
    "computed); 1 when standard input could not be read or standard output could not be written.\n";

// The answer of a request other than --csv, as it goes to standard output (out) and standard error (err).
int Answer(const CalcRequest& request, std::string& out, std::string& err) {
  if (request.action == ActionHelp) {
    out = CalcHelpText();
  } else if (request.action == ActionVersion) {
    out = std::string("turnwise-calc ") + TURNWISE_VERSION + "\n";
  } else if (request.format == OutputLink) {
    std::string fragment, error;
    if (!LinkFragment(request.command, request.coil, request.frequencyText, fragment, error)) {
      err = "turnwise-calc: --link: " + error + "\n";
      return ExitUsage;
    }
    out = request.base + "#" + fragment + "\n";
  } else {
    const std::vector<CalcLine> lines = Calculate(request.command, request.coil, request.rf);
    if (request.format == OutputJson) {
      out = JsonObject(request.command, request.coil, lines);
    } else if (request.format == OutputSpice) {
      out = SpiceText(request.command, request.coil, lines, request.rf.frequencyHz);
    } else {
      out = PlainText(lines);
    }
  }
  return ExitOk;
}

}  // namespace

std::string CalcHelpText() { return std::string(Usage) + Help; }

int CalcAnswer(const std::vector<std::string>& args, std::string& out, std::string& err) {
  out.clear();
  err.clear();
  CalcRequest request;
  std::string error;
  if (!ParseArguments(args, request, error)) {
    err = "turnwise-calc: " + error + "\n";
    return ExitUsage;
  }
  if (request.format == OutputCsv && request.action == ActionCalculate) {
    err = "turnwise-calc: --csv reads its rows from standard input\n";
    return ExitUsage;
  }
  return Answer(request, out, err);
}

int RunCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CalcRequest request;
  std::string error;
  if (!ParseArguments(args, request, error)) {
    err << "turnwise-calc: " << error << "\n";
    return ExitUsage;
  }
  int status = ExitOk;
  if (request.format == OutputCsv && request.action == ActionCalculate) {
    const CsvRun run = RunCsv(request, in, out, err);
    if (run.readFailed) {
      status = ExitReadFailed;
    } else if (run.badRows != 0) {
      status = ExitBadRows;
    }
  } else {
    std::string answer, refusal;
    status = Answer(request, answer, refusal);
    out << answer;
    err << refusal;
    if (status != ExitOk) return status;
  }
  out.flush();
  if (!out) {
    err << "turnwise-calc: could not write the answer\n";
    return ExitWriteFailed;
  }
  return status;
}
