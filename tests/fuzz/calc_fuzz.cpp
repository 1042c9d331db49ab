// turnwise-calc on arbitrary arguments and CSV input: it never crashes, answers with exit 0, 2 or 3,
// refuses with one line on stderr and nothing on stdout, writes one CSV row per non-blank row read,
// and keeps every JSON string free of raw control characters and unbalanced quotes. The reference
// model is fuzzed on the same coils.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "helix_reference.h"
#include "reference_model.h"
#include "rf_coil.h"
#include "run.h"

namespace {

constexpr std::size_t MaxArguments = 8;
constexpr std::size_t MaxArgumentLength = 24;
constexpr std::size_t MaxCsvLength = 400;
// What an argument is made of: the words turnwise-calc knows and the characters of numbers.
const char* const Words[] = {"inductance", "windings", "--json", "--csv", "--inch", "--awg", "--help", "-",
                             "--freq", "--former"};
const char* const NumberAlphabet = "0123456789.eE+-naif/ kMGTHzm";

std::size_t Count(const std::string& text, char c) {
  std::size_t n = 0;
  for (const char x : text) n += x == c;
  return n;
}

// Quotes of JSON strings pair up once escaped ones are left out, and no byte below 0x20 stands inside.
bool JsonStringsClosed(const std::string& json) {
  bool inside = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(json[i]);
    if (inside && c == '\\') {
      ++i;
    } else if (c == '"') {
      inside = !inside;
    } else if (inside && c < 0x20) {
      return false;
    }
  }
  return !inside;
}

std::size_t NonBlankLines(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::size_t n = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // as turnwise-calc reads a line
    n += line.find_first_not_of(" \t") != std::string::npos;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::vector<std::string> args;
  const std::size_t count = TakeByte(in) % (MaxArguments + 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t kind = TakeByte(in);
    if (kind % 3 == 0) {
      args.push_back(Words[(kind / 3) % (sizeof Words / sizeof *Words)]);
    } else if (kind % 3 == 1) {
      args.push_back(TakeFieldText(in, NumberAlphabet, MaxArgumentLength));
    } else {
      args.push_back(TakeBytes(in, MaxArgumentLength));
    }
  }
  const std::string csv = TakeBytes(in, MaxCsvLength);
  std::istringstream input(csv);
  std::ostringstream out, err;
  const int status = RunCalc(args, input, out, err);
  const std::string described = Printed("%zu arguments, %zu CSV bytes, exit %d", args.size(), csv.size(), status);
  FUZZ_CHECK(status == ExitOk || status == ExitUsage || status == ExitBadRows, "%s", described.c_str());
  if (status == ExitUsage) {
    FUZZ_CHECK(out.str().empty() && Count(err.str(), '\n') == 1, "%s: %s", described.c_str(), err.str().c_str());
  } else {
    FUZZ_CHECK(!out.str().empty(), "%s", described.c_str());
  }
  if (out.str().starts_with("{")) FUZZ_CHECK(JsonStringsClosed(out.str()), "%s", out.str().c_str());
  if (out.str().starts_with("row,")) {
    // One row out per non-blank row in, the header line read as a header or as a row.
    const std::size_t rows = NonBlankLines(out.str()) - 1;
    const std::size_t read = NonBlankLines(csv);
    FUZZ_CHECK(rows == read || rows + 1 == read, "%s: %zu rows for %zu lines", described.c_str(), rows, read);
    FUZZ_CHECK((status == ExitBadRows) == !err.str().empty(), "%s", described.c_str());
  }

  // The reference on a coil from the remaining bytes: no crash, and nothing where there are no windings.
  const double D = TakeDouble(in), L = TakeDouble(in), d = TakeDouble(in);
  const std::int32_t W = TakeCount(in);
  const double henry = ReferenceInductance(D, L, d, W);
  FUZZ_CHECK(!(henry != 0 && W <= 0), "D %g L %g d %g W %d: %g", D, L, d, W, henry);
  const HelixReference helix = HelixInductance(D, L, d, W);
  FUZZ_CHECK(!(helix.dcHenry != 0 && W <= 0), "D %g L %g d %g W %d: helix %g", D, L, d, W, helix.dcHenry);
  FUZZ_CHECK(!std::isnan(helix.dcHenry) && !std::isnan(helix.rfHenry) && helix.rfHenry <= helix.dcHenry,
             "D %g L %g d %g W %d: helix %g, %g", D, L, d, W, helix.dcHenry, helix.rfHenry);

  // The coil at its frequency on the same coil: figures that are finite, or none; a frequency below
  // the self-resonance gives finite, positive figures, one at or above it none.
  const RfCoil coil{D, L, d, W, helix.dcHenry, helix.rfHenry, 1 + std::fabs(TakeDouble(in))};
  const RfFigures f = CoilRfFigures(coil);
  const double hz = std::fabs(TakeDouble(in));
  const RfAtFrequency a = CoilAtFrequency(coil, f, hz);
  if (f.valid) {
    FUZZ_CHECK(std::isfinite(f.selfResonanceHz) && f.selfResonanceHz > 0 && std::isfinite(f.selfCapacitanceF) &&
                   std::isfinite(f.within1PercentHz) && f.within1PercentHz <= f.within5PercentHz,
               "D %g L %g d %g W %d: resonance %g", D, L, d, W, f.selfResonanceHz);
    FUZZ_CHECK(std::isfinite(f.resonance.groundedHz) && f.resonance.groundedHz > 0, "D %g L %g d %g W %d: grounded %g",
               D, L, d, W, f.resonance.groundedHz);
    if (a.valid && a.belowResonance && !a.nearResonance)
      FUZZ_CHECK(std::isfinite(a.apparentHenry) && a.ownHenry > 0 && std::isfinite(a.q) && a.terminalOhm > 0 &&
                     std::isfinite(a.terminalOhm),
                 "D %g L %g d %g W %d at %g Hz: %g H, Q %g", D, L, d, W, hz, a.apparentHenry, a.q);
  } else {
    FUZZ_CHECK(!a.valid && f.selfResonanceHz == 0, "D %g L %g d %g W %d: figures without a coil", D, L, d, W);
  }
  return 0;
}
