#include "calculation.h"

#include <cmath>

#include "helix_reference.h"

namespace {

// The RF figures of the coil a line names, on the DC and RF inductance of its helix (the reference).
CalcRf LineRf(const CoilValues& v, const CalcLine& c, const RfOptions& options) {
  CalcRf rf;
  rf.options = options;
  const ResultLine& line = c.line;
  if (!c.hasReference || line.windings < 1) return rf;
  rf.dcHenry = c.referenceHenry;
  rf.rfHenry = c.referenceRfHenry;
  const RfCoil coil{v.D, line.lengthMm, v.d, line.windings, rf.dcHenry, rf.rfHenry, options.formerPermittivity};
  rf.figures = CoilRfFigures(coil);
  rf.has = rf.figures.valid;
  if (!rf.has) return rf;
  if (options.frequencyHz > 0) rf.at = CoilAtFrequency(coil, rf.figures, options.frequencyHz);
  if (options.tuneFarad > 0) {
    rf.tunedHz = TunedResonanceHz(coil, rf.figures, options.tuneFarad);
    if (rf.tunedHz > 0) rf.tunedQ = CoilAtFrequency(coil, rf.figures, rf.tunedHz).q;  // 0 too near the resonance
  }
  if (options.resonateHz > 0) rf.resonateFarad = ResonatingFarad(coil, rf.figures, options.resonateHz);
  return rf;
}

}  // namespace

std::vector<CalcLine> Calculate(CalcCommand command, const CoilValues& v, const RfOptions& rf) {
  std::vector<ResultLine> lines;
  if (command == CommandInductance) {
    lines.push_back(InductanceResult(v.L, v.D, v.d, v.W));
  } else {
    lines = WindingsResult(v.L, v.D, v.d, v.microhenry);
  }
  std::vector<CalcLine> out;
  for (const ResultLine& line : lines) {
    CalcLine c;
    c.line = line;
    // The reference measures the coil the line names; a line without a coil has nothing to measure.
    if (line.limit != LimitNoResult) {
      const HelixReference reference = HelixInductance(v.D, line.lengthMm, v.d, line.windings);
      c.referenceHenry = reference.dcHenry;
      c.referenceUncertaintyHenry = reference.dcUncertaintyHenry;
      c.referenceRfHenry = reference.rfHenry;
      c.hasReference = c.referenceHenry > 0 && std::isfinite(c.referenceHenry) && std::isfinite(c.referenceRfHenry);
      if (c.hasReference) {
        c.modelError = (line.henry - c.referenceHenry) / c.referenceHenry;
        c.hasModelError = std::isfinite(c.modelError);
      }
    }
    c.rf = LineRf(v, c, rf);
    out.push_back(c);
  }
  return out;
}

const char* LimitName(LimitState limit) {
  switch (limit) {
    case LimitWithin: return "within";
    case LimitLength: return "length";
    case LimitSpacing: return "spacing";
    default: return "no result";
  }
}

const char* LineKindName(LineKind kind) {
  switch (kind) {
    case LineInductance: return "inductance";
    case LineFirst: return "first";
    case LineFewest: return "fewest";
    default: return "length";
  }
}

std::string LineReason(const ResultLine& line) {
  std::string reason;
  switch (line.limit) {
    case LimitLength: reason = "short coil: L > 0.3D broken"; break;
    case LimitSpacing: reason = "gap: a < 4d broken"; break;
    case LimitNoResult: reason = "no coil at all"; break;
    default: break;
  }
  if (line.shortOfTarget) {
    if (!reason.empty()) reason += "; ";
    reason += "falls short of the wanted inductance";
  }
  return reason;
}
