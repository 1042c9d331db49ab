#include "coil_model.h"

#include <algorithm>

namespace {

// Length limit: (L + d) / (D + d) below this is a short coil.
constexpr double MinLengthRatio = 0.3;
// Spacing limit: a gap above this many wire diameters is too wide.
constexpr double MaxGapRatio = 4.0;
// Touching windings typed with decimal fractions round a hair past the length;
// gaps this small against the coil's own lengths count as touching.
constexpr double FitTolerance = 1e-9;

// Spacing correction K, piecewise linear in q = a / d.
double SpacingCorrection(double a, double d, LimitState& limit) {
  const double q = a / d;
  if (q < 2) return (3.2 * a) / d - 4;
  if (q < 3) return (2.4 * a) / d - 2.4;
  if (q <= MaxGapRatio) return (1.5 * a) / d + 0.3;
  limit = LimitSpacing;
  return (0.825 * a) / d + 3;
}

// Tolerance of the fit test for a coil whose lengths are Lc and occupied.
double FitSlack(double Lc, double occupied, double d) { return FitTolerance * std::max({Lc, occupied, d}); }

// The W - 1 pitches of touching windings, occupied, stay within Lc up to the tolerance.
bool Fits(double Lc, double occupied, double tol) { return !(occupied > Lc + tol); }

}  // namespace

bool WindingsFit(double L, double d, std::int32_t W) {
  const double Lc = L - d;
  const double occupied = static_cast<double>(static_cast<std::int64_t>(W) - 1) * d;
  return Fits(Lc, occupied, FitSlack(Lc, occupied, d));
}

double CoilInductance(double D, double L, double d, std::int32_t W, LimitState& limit) {
  const double Dm = D + d;  // diameter through the wire centres
  const double Lc = L - d;  // length between the centres of the end windings
  limit = LimitWithin;
  if (Dm == 0) {
    limit = LimitNoResult;
    return 0;
  }
  if (((2 * d) + Lc) / Dm < MinLengthRatio) limit = LimitLength;

  // W - 1 formed as an integer, in 64 bits so that W = INT32_MIN cannot overflow.
  const double gaps = static_cast<double>(static_cast<std::int64_t>(W) - 1);
  double a = (W == 1) ? (Lc - d) / 2 : (Lc - gaps * d) / gaps;

  // Validity, in this order; each rejects the coil whatever the length test said.
  const double occupied = gaps * d;
  const double tol = FitSlack(Lc, occupied, d);
  if (!(Dm > 0) || !(Lc > 0) || !(d > 0) || W <= 0 || !Fits(Lc, occupied, tol) || !(a >= -tol)) {
    limit = LimitNoResult;
    return 0;
  }
  if (a < 0) a = 0;  // a gap within the tolerance is a touching winding

  const double K = SpacingCorrection(a, d, limit);
  const double w = static_cast<double>(W);
  // Wheeler's current-sheet term at the centre diameter and length, mm and nH,
  // coefficients 2.18 and 2.2; plus the spacing correction, linear in W and Dm.
  const double correction = ((w * K) * Dm) / 10;
  const double denominator = ((2.2 * Lc) / Dm) + 1;
  const double main = (((w * 2.18) * w) * Dm) / denominator;
  const double Ln = main + correction;
  return Ln * 1e-9;
}
