#include "self_resonance.h"

#include <cmath>

#include "portable_math.h"
#include "rf_bessel.h"
#include "self_resonance_table.h"

namespace {

namespace table = resonance_table;

constexpr double Pi = PortablePi;
constexpr double SpeedOfLightMm = 299792458e3;  // mm/s, exact
constexpr int MaxIterations = 200;
constexpr double Converged = 1e-15;  // relative step at which an iteration stops
// The bounds the figures carry: against NEC2, the table on coils it was not made from (within 1.2 %,
// docs/rf.md) and NEC2's own segmentation (32 against 64 segments a turn, within about 1.5 %); against
// the measured close-wound coils (docs/rf.md, within 6 % with the former); beyond both, what is shown
// near the resonance is held off that far below it.
constexpr double NecBound = 0.03;
constexpr double CloseWoundBound = 0.10;
constexpr double ExtrapolatedBound = 0.25;
constexpr double ThinWireSegments = 16;  // a turn: NEC2's thin-wire model wants a segment of four wire radii

// x with x = scale / sqrt(SheathHelixBesselRatio(x) + offset). The map g(x) on the right rises with x
// (the ratio falls) and stays below x above the root, so its iteration from the upper bound falls
// towards the root without passing it; secant steps on x - g(x) speed that up and are kept only when
// they land between the root's bounds.
double SheathHelixRoot(double scale, double offset) {
  const auto g = [&](double x) { return scale / std::sqrt(SheathHelixBesselRatio(x) + offset); };
  double upper = scale / std::sqrt(1 + offset);  // the ratio is at least 1
  double x0 = upper;
  double h0 = x0 - g(x0);                         // >= 0
  double x1 = x0 - h0;                            // one plain step: still at or above the root
  for (int i = 0; i < MaxIterations; ++i) {
    const double h1 = x1 - g(x1);
    if (!(h1 > Converged * x1)) return h1 < 0 ? x1 : x1 - h1;
    upper = x1;
    double next = x1 - h1;                        // the plain step
    if (h0 > h1) {
      const double secant = x1 - h1 * (x1 - x0) / (h1 - h0);
      if (secant < upper && secant > 0) next = secant;
    }
    x0 = x1;
    h0 = h1;
    x1 = next;
  }
  return x1;
}

// One axis of the table: the node below the value and the weight of the node above (0 at and below the
// first node, 1 at and above the last), and whether the value lies inside.
struct Axis {
  int below = 0;
  double weight = 0;
  bool inside = true;
};

// nodes rising; value anywhere.
template <int N>
Axis Locate(const double (&nodes)[N], double value) {
  Axis a;
  if (!(value > nodes[0])) {
    a.inside = value == nodes[0];
    return a;
  }
  if (!(value < nodes[N - 1])) {
    a.below = N - 2;
    a.weight = 1;
    a.inside = value == nodes[N - 1];
    return a;
  }
  while (!(value < nodes[a.below + 1])) ++a.below;
  a.weight = (value - nodes[a.below]) / (nodes[a.below + 1] - nodes[a.below]);
  return a;
}

// The table's axes in the variables it is linear in: ln(l / Dm), 1 / W falling with the turns (as the
// table holds them; 0 for endless turns) and ln(p / d).
struct Axes {
  double logRatio[table::Ratios];
  double inverseTurns[table::Turns];  // falling
  double logSpacing[table::Spacings];
};

Axes MakeAxes() {
  Axes a{};
  for (int i = 0; i < table::Ratios; ++i) a.logRatio[i] = PortableLog(table::Ratio[i]);
  for (int i = 0; i < table::Turns; ++i) a.inverseTurns[i] = table::Turn[i] == 0 ? 0 : 1.0 / table::Turn[i];
  for (int i = 0; i < table::Spacings; ++i) a.logSpacing[i] = PortableLog(table::Spacing[i]);
  return a;
}

const Axes& TableAxes() {
  static const Axes axes = MakeAxes();
  return axes;
}

// Locates 1 / W on the falling axis (the first node is W = 2, the last endless turns).
Axis LocateTurns(double inverse) {
  const Axes& axes = TableAxes();
  Axis a;
  constexpr int N = table::Turns;
  if (!(inverse < axes.inverseTurns[0])) return a;
  a.below = 0;
  while (a.below + 1 < N - 1 && !(inverse > axes.inverseTurns[a.below + 1])) ++a.below;
  a.weight = (axes.inverseTurns[a.below] - inverse) / (axes.inverseTurns[a.below] - axes.inverseTurns[a.below + 1]);
  return a;
}

struct Factor {
  double logFactor = 0;
  ResonanceBacking backing = Extrapolated;
};

using Table = double[table::Spacings][table::Turns][table::Ratios];
using Computed = unsigned char[table::Spacings][table::Turns][table::Ratios];

// ln(f / f_sheath) of a coil of two turns or more: trilinear between the nodes; below the shortest ratio
// the factor grows as Dm / l (the sheath helix's end correction then sets its frequency, the wire's
// length the coil's), beyond the other ends it is held. Backed by NEC2 where the coil is one NEC2's
// thin-wire model holds for (pitch 2 to 30 wire diameters, a segment of a sixteenth of a turn at
// least four wire radii, the ratio inside the table) and NEC2 computed each neighbouring node of ratio
// and turns at some spacing: the coils the held-out test draws from.
Factor TurnsFactor(const Table& values, const Computed& computed, double ratio, std::int32_t W, double spacing,
                   bool thinWire) {
  const Axes& axes = TableAxes();
  const double logRatio = PortableLog(ratio);
  const Axis x = Locate(axes.logRatio, logRatio);
  const Axis v = LocateTurns(1.0 / W);
  const Axis s = Locate(axes.logSpacing, PortableLog(spacing));
  Factor f;
  bool neighboursComputed = true;
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 2; ++k) {
      const double weightXW = (j ? v.weight : 1 - v.weight) * (k ? x.weight : 1 - x.weight);
      if (weightXW == 0) continue;
      // Computed at some spacing, or more turns than NEC2 reached where the column of endless turns,
      // extrapolated from 16 turns and more, moves the factor by less than 3 % (the table's tool).
      bool any = false;
      for (int i = 0; i < table::Spacings; ++i)
        any = any || computed[i][v.below + j][x.below + k] != 0 || computed[i][table::Turns - 1][x.below + k] != 0;
      neighboursComputed = neighboursComputed && any;
      for (int i = 0; i < 2; ++i)
        f.logFactor += (i ? s.weight : 1 - s.weight) * weightXW * values[s.below + i][v.below + j][x.below + k];
    }
  if (logRatio < axes.logRatio[0]) f.logFactor += axes.logRatio[0] - logRatio;
  if (spacing < table::Spacing[1]) {
    f.backing = x.inside ? CloseWound : Extrapolated;
  } else {
    f.backing = x.inside && s.inside && thinWire && neighboursComputed ? BackedByNec : Extrapolated;
  }
  return f;
}

// ln(f / f_sheath) of a single turn, linear in ln(Dm / d) between the rings NEC2 computed, held beyond.
Factor RingFactor(const double (&values)[table::Rings], double thinness) {
  double logNodes[table::Rings];
  for (int i = 0; i < table::Rings; ++i) logNodes[i] = PortableLog(table::RingThinness[i]);
  const double logThinness = PortableLog(thinness);
  const Axis a = Locate(logNodes, logThinness);
  // The factor goes as Dm / d (the sheath helix's frequency as d / Dm): interpolate what is left.
  const auto rest = [&](int i) { return values[i] - logNodes[i]; };
  Factor f;
  f.logFactor = (1 - a.weight) * rest(a.below) + a.weight * rest(a.below + 1) + logThinness;
  f.backing = a.inside ? BackedByNec : Extrapolated;
  return f;
}

double Bound(ResonanceBacking backing) {
  switch (backing) {
    case BackedByNec: return NecBound;
    case CloseWound: return CloseWoundBound;
    default: return ExtrapolatedBound;
  }
}

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

double SheathHelixResonance(double Dm, double l, double p, bool grounded) {
  const double a = Dm / 2;
  const double tanPsi = p / (Pi * Dm);
  const double beta = Pi / (grounded ? 2 * l + Dm : l + Dm);
  if (!(a > 0 && tanPsi > 0 && beta > 0 && Finite(a) && Finite(tanPsi))) return 0;
  // x^2 (R(x) + cot^2 psi) = (a beta cot psi)^2, then k^2 = beta^2 - (x / a)^2, which is
  // beta^2 R / (R + cot^2 psi) without the difference that cancels for a tight helix.
  const double cot = 1 / tanPsi;
  const double x = SheathHelixRoot(a * beta * cot, cot * cot);
  const double ratio = SheathHelixBesselRatio(x);
  const double k = beta * std::sqrt(ratio / (ratio + cot * cot));
  return k * SpeedOfLightMm / (2 * Pi);
}

SelfResonance CoilSelfResonance(double Dm, double l, double p, double d, std::int32_t W, double formerRise) {
  SelfResonance r;
  if (!(Finite(Dm) && Finite(l) && Finite(p) && Finite(d) && Finite(formerRise) && Dm > 0 && l > 0 && p > 0 &&
        d > 0 && W >= 1 && formerRise >= 1))
    return r;
  const double scale = 1 / std::sqrt(formerRise);
  const bool ring = W == 1;
  const bool thinWire = Pi * Dm / ThinWireSegments >= 2 * d;
  const Factor free = ring ? RingFactor(table::FreeRing, Dm / d)
                           : TurnsFactor(table::Free, table::FreeComputed, l / Dm, W, p / d, thinWire);
  const Factor grounded = ring ? RingFactor(table::GroundedRing, Dm / d)
                               : TurnsFactor(table::Grounded, table::GroundedComputed, l / Dm, W, p / d, thinWire);
  r.freeHz = scale * SheathHelixResonance(Dm, l, p, false) * PortableExp(free.logFactor);
  r.groundedHz = scale * SheathHelixResonance(Dm, l, p, true) * PortableExp(grounded.logFactor);
  r.freeBacking = free.backing;
  r.groundedBacking = grounded.backing;
  r.freeUncertainty = Bound(free.backing);
  r.groundedUncertainty = Bound(grounded.backing);
  r.valid = r.freeHz > 0 && Finite(r.freeHz) && r.groundedHz > 0 && Finite(r.groundedHz);
  if (!r.valid) return SelfResonance{};
  return r;
}
