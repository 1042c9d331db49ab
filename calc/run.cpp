#include "run.h"

#include "arguments.h"
#include "batch.h"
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
    "       each with [--freq F] [--former ER] for the coil at its frequency\n";

const char* const Help =
    "\n"
    "Turnwise's calculations from the command line, with the same result texts as the screens.\n"
    "  inductance  L D d W   choice A: the inductance of W windings (0: close-wound)\n"
    "  windings    L D d \xC2\xB5H  choice B: windings on L, the fewest windings and the best length\n"
    "L, D and d in mm (total coil length, inner diameter, wire diameter), the inductance in \xC2\xB5H:\n"
    "decimal numbers of any length, an exponent allowed (1.5e-1); W a whole number 0 to 2147483647.\n"
    "Every line shown is followed by its colour on the screen with the reason for red (short coil:\n"
    "L > 0.3D broken; gap: a < 4d broken; no coil at all; falls short of the wanted inductance), and by\n"
    "an independent reference (current sheet with Nagaoka's coefficient and Rosa's round-wire\n"
    "corrections) with the model's difference from it.\n"
    "Every coil shown is then followed by its wire (length along the helix, DC resistance and mass of\n"
    "copper at 20 \xC2\xB0" "C), its self-capacitance, its first self-resonance and the frequencies below\n"
    "which its low-frequency inductance reads within 1% and 5% of what a meter there reads.\n"
    "\n"
    "limits: the range the model's searches are exact on, what the screens' fields hold:\n"
    "  L, D, d, \xC2\xB5H  0, or 0.000000001 to 9999999999 (in mm, also under --inch)\n"
    "  counts       32-bit: inductance with W 0 or too many to fit: L / d below 2147483648;\n"
    "               windings: L / d below 2147483647 and 0.3 D / d below 2147483648\n"
    "A value beyond them is refused with exit 2 and a line naming the limit (with --csv: a bad row).\n"
    "\n"
    "options:\n"
    "  --inch      L, D and d in inches (the result texts stay in mm, as on the screens)\n"
    "  --awg N     d from the American wire gauge N: 0000 (or 4/0), 000, 00, 0 to 40;\n"
    "              0.127 mm x 92^((36 - N) / 39); d is then left out of the values\n"
    "  --json      one JSON object with an array \"lines\"\n"
    "  --csv       rows L,D,d,W or L,D,d,\xC2\xB5H (L,D,W or L,D,\xC2\xB5H with --awg) from standard input,\n"
    "              separated by commas, semicolons or tabs: whichever the first line holds most;\n"
    "              a first line of names, one per value, is a header; one CSV row out per row in\n"
    "  --freq F    the coil at frequency F in Hz, k, M, G or T allowed (455k, 7.1M, 7.1MHz): the\n"
    "              inductance a meter reads there, the reactance, the AC resistance and Q from the\n"
    "              skin effect alone to an estimate with the proximity effect; said plainly at or\n"
    "              above the self-resonance\n"
    "  --former ER the relative permittivity of the former inside the winding, 1 or more (default 1:\n"
    "              a free coil); the self-capacitance and self-resonance depend on it\n"
    "  --          ends the options\n"
    "  --help      this text, whatever else is given; --version alone: the version\n"
    "Each option is given once at most; --json and --csv exclude each other.\n"
    "\n"
    "exit status: 0 done; 2 refused arguments (one line on stderr, nothing on stdout);\n"
    "3 with --csv when any row was bad (each reported on stderr with its line number, the others\n"
    "computed); 1 when standard input could not be read or standard output could not be written.\n";

}  // namespace

std::string CalcHelpText() { return std::string(Usage) + Help; }

int RunCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CalcRequest request;
  std::string error;
  if (!ParseArguments(args, request, error)) {
    err << "turnwise-calc: " << error << "\n";
    return ExitUsage;
  }
  int status = ExitOk;
  if (request.action == ActionHelp) {
    out << CalcHelpText();
  } else if (request.action == ActionVersion) {
    out << "turnwise-calc " << TURNWISE_VERSION << "\n";
  } else if (request.format == OutputCsv) {
    const CsvRun run = RunCsv(request, in, out, err);
    if (run.readFailed) {
      status = ExitReadFailed;
    } else if (run.badRows != 0) {
      status = ExitBadRows;
    }
  } else {
    CoilValues values;
    ReadCoilValues(request, request.values, values, error);  // already accepted by ParseArguments
    const std::vector<CalcLine> lines = Calculate(request.command, values, request.rf);
    out << (request.format == OutputJson ? JsonObject(request.command, values, lines) : PlainText(lines));
  }
  out.flush();
  if (!out) {
    err << "turnwise-calc: could not write the answer\n";
    return ExitWriteFailed;
  }
  return status;
}
