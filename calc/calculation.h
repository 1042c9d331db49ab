// One calculation of turnwise-calc: the form's result lines for the values given, each with the
// reference inductance of the helix the line names (DC with its uncertainty, and RF) and the model's
// difference from the DC value. Pure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "form_results.h"
#include "rf_coil.h"

enum CalcCommand : std::uint8_t {
  CommandInductance = 0,  // L D d W: choice A
  CommandWindings = 1,    // L D d µH: choice B
};

// The values of one calculation, in mm and µH as the forms hold them.
struct CoilValues {
  double L = 0;
  double D = 0;
  double d = 0;
  std::int32_t W = 0;     // inductance
  double microhenry = 0;  // windings
};

// The coil at its frequency: the former and the frequency of --former and --freq.
struct RfOptions {
  double formerPermittivity = 1;  // 1: a free coil
  double frequencyHz = 0;         // 0: no frequency asked for
  double tuneFarad = 0;           // --tune: a capacitor across the coil; 0: none
  double resonateHz = 0;          // --resonate: the frequency to find the capacitor for; 0: none
};

// The coil of a line at radio frequencies, on the low-frequency inductance of its helix.
struct CalcRf {
  bool has = false;          // false where the line names no coil
  RfOptions options;
  double dcHenry = 0;        // the inductances the figures rest on (DC and RF reference)
  double rfHenry = 0;
  RfFigures figures;
  RfAtFrequency at;          // valid only with a frequency
  double tunedHz = 0;        // --tune: the resonance with the capacitor across (0: none)
  double tunedQ = 0;         // the network's Q there
  double resonateFarad = 0;  // --resonate: the capacitor across for it (0: none, at or above the self-resonance)
};

struct CalcLine {
  ResultLine line;
  bool hasReference = false;  // false where the line names no coil
  double referenceHenry = 0;             // DC: uniform current, the wire's internal inductance included
  double referenceUncertaintyHenry = 0;  // bound on the error of the DC reference
  double referenceRfHenry = 0;           // RF: current on the wire's surface, skin effect set in
  bool hasModelError = false;
  double modelError = 0;      // (model - DC reference) / DC reference
  CalcRf rf;
};

std::vector<CalcLine> Calculate(CalcCommand command, const CoilValues& values, const RfOptions& rf = {});

const char* LimitName(LimitState limit);      // "within", "length", "spacing", "no result"
const char* LineKindName(LineKind kind);      // "inductance", "first", "fewest", "length"
// Why the line is red, or for a yellow line outside the limits why it would be: "" when within.
// e.g. "short coil: L > 0.3D broken", "gap: a < 4d broken", "no coil at all".
std::string LineReason(const ResultLine& line);
