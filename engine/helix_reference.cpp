#include "helix_reference.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "portable_math.h"
#include "reference_model.h"

// The physics:
//   F. Neumann (1845): the mutual inductance of two circuits, mu0 / (4 pi) times the double line
//     integral of dl1 . dl2 / |r1 - r2|. Along one helix x(t) = (a cos t, a sin t, c t), c = p / (2 pi),
//     the integrand depends on tau = t2 - t1 only, so the double integral over [0, T]^2 is
//     2 * integral over [0, T] of (T - tau) f(tau), f = (a^2 cos tau + c^2) / |x(tau) - x(0)|.
//   The self part of a wire: f has a 1 / tau singularity at tau = 0. It is taken out and put back as a
//     straight wire of the same length with the geometric mean distance g of its cross-section (the
//     surface of a round wire: g = its radius r), whose double integral is closed: 2 (S asinh(S / g)
//     - sqrt(S^2 + g^2) + g) for S = l' T. What stays is f - l' / tau, smooth; the error of this is of
//     second order in r / a (R. Dengler, "Self inductance of a wire loop as a curve integral",
//     arXiv:1204.1486, 2012).
//   The second order in r / a: the average of a harmonic potential over a round cross-section is its
//     value at the centre plus (r^2 / 8) times its Laplacian in the cross-section, which for a circuit
//     of radius a is (1 / a) d/da (the flux function of a circuit obeys d2/da2 - (1/a) d/da + d2/dz2 = 0;
//     Rayleigh's quadrature formula in E. B. Rosa and F. W. Grover, Bull. Bureau of Standards 8 (1912),
//     is the same expansion). So the coil of thick wire gains
//     (r^2 / (8 a)) dL/da, plus a term of the wire's own curvature kappa fixed by the ring: Wien's
//     formula for uniform current (Ann. Phys. 1891), L = mu0 a ((1 + r^2 / (8 a^2)) ln(8a / r)
//     - 0.0083 r^2 / a^2 - 7/4), and the ring at high frequency, L = mu0 a ((1 + r^2 / (8 a^2))
//     ln(8a / r) + r^2 / (24 a^2) - 2) (both in Rosa and Grover 1912 and in F. W. Grover, "Inductance
//     Calculations", 1946, on the circular ring). The ring is their only check; a quarter of them is
//     counted as the uncertainty of a helix.
//   RF: the current on the surface as on that ring at high frequency; the crowding of the current by
//     the neighbouring turns (the proximity effect) is left out.
//   DC: the internal inductance of uniform current, mu0 l / (8 pi), added to the surface-current value.
namespace {

constexpr double TwoPi = 2 * PortablePi;
constexpr double Ln2 = 0.693147180559945309417;
// g / S below which the straight wire is taken from its expansion (the next term is (g / S)^4).
constexpr double ThinStraight = 1e-5;
// A radius or wire below this against the larger of radius and pitch counts as nil in the second-order
// terms (a straight wire), where the numbers would underflow.
constexpr double TinyRatio = 1e-150;
// A coil shorter than this against its radius is a stack of coincident rings: the helix's own terms
// are of the order of this ratio, and its turns too close to integrate.
constexpr double ShortestCoil = 1e-12;
constexpr double FitTolerance = 1e-9;  // relative shortfall of the pitch below d that is only rounding

// Gauss-Legendre, 8 points on [-1, 1] (Abramowitz and Stegun, table 25.4): the positive nodes.
constexpr int GaussHalf = 4;
constexpr double GaussNode[GaussHalf] = {0.183434642495649804939, 0.525532409916328985818, 0.796666477413626739592,
                                         0.960289856497536231684};
constexpr double GaussWeight[GaussHalf] = {0.362683783378361982965, 0.313706645877887287338, 0.222381034453374470544,
                                           0.101228536290376259153};

// Panels of the integral over one turn, in the variable s of u = u0 + w sinh(s): at most this long.
constexpr double MaxPanel = 1.0;
// Panels of the first half turn (tau from 0 to pi), where the integrand is smooth.
constexpr int FirstHalfPanels = 4;
// Turns summed one by one at each end; between them the turns are a smooth function of their
// number k, summed by the midpoint rule of Euler and Maclaurin over panels of doubling length.
constexpr std::int64_t DirectTurns = 24;
constexpr std::int64_t DirectTail = 8;
constexpr double PanelGrowth = 2;
// Coincident rings: pairs summed one by one up to this many windings, by their series beyond.
constexpr std::int64_t DirectRingSum = 100000;
constexpr double LogGlaisher = 0.248754477033784262;  // ln A, Glaisher-Kinkelin constant
// The second-order terms of the wire's own curvature, fixed by Wien's ring (uniform current) and by
// the ring at high frequency: the residual after (r^2 / (8 a)) dL/da.
constexpr double CurvatureDc = 0.125 - 0.0083;
constexpr double CurvatureRf = 0.125 + 1.0 / 24;
// The share of the second-order terms counted as uncertain for a helix; for the ring, whose second
// order Wien's formula fixes, the fourth order, (r / a)^2 times the second.
constexpr double SecondOrderShare = 0.25;
constexpr double NumericTolerance = 2e-6;

// One helix in units of a length m: radius a, rise c per radian, wire radius r (and its logarithm,
// which stays finite where r itself underflows), W turns.
struct Helix {
  double a;
  double c;
  double r;
  double logR;
  double W;
  double T;    // 2 pi W
  double ell;  // |dx/dt| = sqrt(a^2 + c^2)
};

Helix MakeHelix(double a, double c, double r, double logR, double W) {
  const double ell = std::sqrt(a * a + c * c);
  return {a, c, r, logR, W, TwoPi * W, ell};
}

// A value and its derivative with respect to the helix radius a (c, r and W held).
struct Sloped {
  double value = 0;
  double slope = 0;
};
Sloped& operator+=(Sloped& x, const Sloped& y) {
  x.value += y.value;
  x.slope += y.slope;
  return x;
}
Sloped Scaled(double factor, const Sloped& x) { return {factor * x.value, factor * x.slope}; }

// (a^2 cos u + c^2) / |x(tau) - x(0)| at tau = 2 pi k + u and its a-derivative; cos and the chord from u.
Sloped Kernel(const Helix& h, double k, double u) {
  const double half = PortableSin(u / 2);
  const double half2 = half * half;
  const double tau = TwoPi * k + u;
  const double chord2 = 4 * h.a * h.a * half2 + h.c * h.c * tau * tau;
  const double chord = std::sqrt(chord2);
  const double cosine = 1 - 2 * half2;
  const double numerator = h.a * h.a * cosine + h.c * h.c;
  return {numerator / chord, 2 * h.a * cosine / chord - numerator * 4 * h.a * half2 / (chord * chord2)};
}

// Integral over u in [uLo, uHi] of (2 pi (W - k) - u) Kernel(k, u), for k > 0 (maybe fractional). The
// kernel peaks where the turn passes closest to the start, near u = -2 pi k c^2 / l'^2 with a width
// 2 pi k c a / l'^2; u = u0 + w sinh(s) makes the peak flat in s.
Sloped TurnIntegral(const Helix& h, double k, double uLo, double uHi) {
  const double ell2 = h.ell * h.ell;
  const double centre = -TwoPi * k * h.c * h.c / ell2;
  const double width = TwoPi * k * h.c * h.a / ell2;
  const double u0 = centre < uLo ? uLo : (centre > uHi ? uHi : centre);
  const double w = std::sqrt(width * width + (centre - u0) * (centre - u0));
  const double sLo = PortableAsinh((uLo - u0) / w);
  const double sHi = PortableAsinh((uHi - u0) / w);
  const int panels = static_cast<int>(std::ceil((sHi - sLo) / MaxPanel));
  const double step = (sHi - sLo) / panels;
  const double base = TwoPi * (h.W - k);
  // e^s at the nodes: e^(sLo + j step) e^((1 + x_i) step / 2), from e^sLo, e^step and the node factors.
  double nodeFactor[2 * GaussHalf];
  double nodeWeight[2 * GaussHalf];
  for (int i = 0; i < GaussHalf; ++i) {
    nodeFactor[i] = PortableExp((1 - GaussNode[i]) * step / 2);
    nodeFactor[2 * GaussHalf - 1 - i] = PortableExp((1 + GaussNode[i]) * step / 2);
    nodeWeight[i] = nodeWeight[2 * GaussHalf - 1 - i] = GaussWeight[i] * step / 2;
  }
  const double panelFactor = PortableExp(step);
  double panelStart = PortableExp(sLo);
  Sloped sum;
  for (int j = 0; j < panels; ++j) {
    for (int i = 0; i < 2 * GaussHalf; ++i) {
      const double e = panelStart * nodeFactor[i];
      const double sinh = (e - 1 / e) / 2;
      const double cosh = (e + 1 / e) / 2;
      const double u = u0 + w * sinh;
      sum += Scaled(nodeWeight[i] * w * cosh * (base - u), Kernel(h, k, u));
    }
    panelStart *= panelFactor;
  }
  return sum;
}

// Integral over tau in [0, pi] of weight(tau) (f(tau) - l' / tau): half a turn from the start, the
// singularity removed; weight T - tau on the helix, 1 on the ring.
Sloped FirstHalfTurn(const Helix& h, bool weighted) {
  const double step = PortablePi / FirstHalfPanels;
  Sloped sum;
  for (int j = 0; j < FirstHalfPanels; ++j) {
    const double middle = (j + 0.5) * step;
    for (int i = 0; i < GaussHalf; ++i) {
      for (const double side : {-1.0, 1.0}) {
        const double tau = middle + side * GaussNode[i] * step / 2;
        const Sloped f = Kernel(h, 0, tau);
        const double weight = GaussWeight[i] * step / 2 * (weighted ? h.T - tau : 1);
        sum += Scaled(weight, {f.value - h.ell / tau, f.slope - h.a / h.ell / tau});
      }
    }
  }
  return sum;
}

// The straight wire of length S with geometric mean distance g: 2 (S asinh(S / g) - sqrt(S^2 + g^2) + g),
// the double integral of 1 / sqrt(s^2 + g^2) over [0, S]^2; for g far below S from ln g, in the
// expansion S (ln(2S / g) - 1 - (g / S)^2 / 4) + g. The slope is the derivative with respect to S.
Sloped StraightWire(double S, double g, double logG) {
  const double ratio = g / S;
  if (ratio < ThinStraight) {
    const double logarithm = Ln2 + PortableLog(S) - logG;
    return {2 * S * (logarithm - 1 - ratio * ratio / 4 + ratio), 2 * logarithm + ratio * ratio / 2};
  }
  const double asinh = PortableAsinh(S / g);
  return {2 * S * (asinh - std::sqrt(1 + ratio * ratio) + ratio), 2 * asinh};
}

// Sum of TurnIntegral over the whole turns k = first .. last (each u in [-pi, pi]).
Sloped TurnSum(const Helix& h, std::int64_t first, std::int64_t last) {
  auto turn = [&](double k) { return TurnIntegral(h, k, -PortablePi, PortablePi); };
  Sloped sum;
  if (last - first < 2 * DirectTurns + DirectTail) {
    for (std::int64_t k = first; k <= last; ++k) sum += turn(static_cast<double>(k));
    return sum;
  }
  const std::int64_t smoothFrom = first + DirectTurns;
  const std::int64_t smoothTo = last - DirectTail;
  for (std::int64_t k = first; k < smoothFrom; ++k) sum += turn(static_cast<double>(k));
  for (std::int64_t k = smoothTo + 1; k <= last; ++k) sum += turn(static_cast<double>(k));
  // sum over k = A .. B of h(k) = integral from A - 1/2 to B + 1/2 - (h'(B + 1/2) - h'(A - 1/2)) / 24 + ...
  const double from = static_cast<double>(smoothFrom) - 0.5;
  const double to = static_cast<double>(smoothTo) + 0.5;
  double left = from;
  while (left < to) {
    const double right = left * PanelGrowth < to - left ? left * PanelGrowth : to;
    const double middle = (left + right) / 2;
    const double half = (right - left) / 2;
    for (int i = 0; i < GaussHalf; ++i) {
      sum += Scaled(GaussWeight[i] * half, turn(middle - GaussNode[i] * half));
      sum += Scaled(GaussWeight[i] * half, turn(middle + GaussNode[i] * half));
    }
    left = right;
  }
  constexpr double DerivativeStep = 0.5;
  for (const double k : {to, from}) {
    const double sign = k == to ? -1 : 1;
    sum += Scaled(sign / (24 * 2 * DerivativeStep), turn(k + DerivativeStep));
    sum += Scaled(-sign / (24 * 2 * DerivativeStep), turn(k - DerivativeStep));
  }
  return sum;
}

// The double integral of the thin helix (wire radius only in its own straight part), in units of m.
Sloped ThinHelix(const Helix& h, std::int64_t W) {
  const double S = h.ell * h.T;
  const double lengthSlope = h.T * h.a / h.ell;  // dS / da
  const Sloped straight = StraightWire(S, h.r, h.logR);
  Sloped total{straight.value, straight.slope * lengthSlope};
  // The straight part's l' / tau beyond the first half turn, taken out again in closed form.
  const double tail = h.T * PortableLog(h.T / PortablePi) - h.T + PortablePi;
  total += {-2 * h.ell * tail, -2 * h.a / h.ell * tail};
  total += Scaled(2, FirstHalfTurn(h, true));
  total += Scaled(2, TurnSum(h, 1, W - 1));
  total += Scaled(2, TurnIntegral(h, static_cast<double>(W), -PortablePi, 0));
  return total;
}

// The closed ring of radius a: 2 pi times the integral over [-pi, pi] of the kernel, its singular part
// a / |tau| taken out and put back as the logarithm of a thin straight wire, 2 a ln(2 pi a / r), so that
// the second order in r / a is the one of the terms above alone.
Sloped ThinRing(double a, double logR) {
  const Sloped smooth = FirstHalfTurn(MakeHelix(a, 0, 0, logR, 1), false);
  const double logarithm = PortableLog(TwoPi * a) - logR;
  return {TwoPi * (2 * a * logarithm + 2 * smooth.value), TwoPi * (2 * logarithm + 2 + 2 * smooth.slope)};
}

// W coincident thin rings of radius a, k p apart, for a coil too short beside a to integrate: each
// ring 2 pi a (2 ln(8a / r) - 4), each pair 2 pi a (2 ln(8a / (k p)) - 4), from the rings' own limits
// (Kirchhoff; Maxwell's mutual inductance of close circles, Treatise art. 705).
Sloped CoincidentRings(double a, double logP, double logR, std::int64_t W) {
  const double n = static_cast<double>(W);
  const double logA8 = PortableLog(8 * a);
  // Sum over k = 1 .. W - 1 of (W - k) ln k, pair by pair or, for many, from Stirling's series for
  // ln (W - 1)! and the Glaisher-Kinkelin series for the sum of k ln k.
  double weightedLog = 0;
  if (W <= DirectRingSum) {
    for (std::int64_t k = 2; k < W; ++k) weightedLog += (n - static_cast<double>(k)) * PortableLog(static_cast<double>(k));
  } else {
    const double m = n - 1;
    const double logM = PortableLog(m);
    const double logFactorial = m * logM - m + PortableLog(TwoPi * m) / 2 + 1 / (12 * m);
    const double sumKLogK = (m * m / 2 + m / 2 + 1.0 / 12) * logM - m * m / 4 + LogGlaisher;
    weightedLog = n * logFactorial - sumKLogK;
  }
  const double pairs = n * (n - 1) / 2;
  const double self = n * (logA8 - logR - 2);
  const double mutual = 2 * (pairs * (logA8 - logP - 2) - weightedLog);
  const double value = TwoPi * a * 2 * (self + mutual);
  return {value, value / a + TwoPi * 2 * (n + 2 * pairs)};
}

}  // namespace

double WireInternalInductance(double wireLengthMm) { return Mu0PerMm * wireLengthMm / (8 * PortablePi); }

bool HelixIsCoil(double D, double L, double d, std::int32_t W) {
  if (!(d > 0) || !(D >= 0) || W <= 0 || !std::isfinite(D) || !std::isfinite(L) || !std::isfinite(d)) return false;
  if (W == 1) return L >= d;
  return (L - d) / (static_cast<double>(W) - 1) >= d * (1 - FitTolerance);
}

HelixReference HelixInductance(double D, double L, double d, std::int32_t W) {
  if (!HelixIsCoil(D, L, d, W)) return {};
  const double a = D / 2 + d / 2;
  const double r = d / 2;
  double pitch = 0;
  if (W > 1) {
    pitch = (L - d) / (static_cast<double>(W) - 1);
    if (pitch < d) pitch = d;
  }
  const double c = pitch / TwoPi;
  // In units of the larger of a and c, so that no square overflows or underflows.
  const double m = a > c ? a : c;
  const double an = a / m;
  const double cn = c / m;
  const double rn = r / m;
  const double logR = PortableLog(d) - Ln2 - PortableLog(m);  // d / 2 itself may underflow
  const bool rings = W > 1 && TwoPi * cn * static_cast<double>(W) < ShortestCoil * an;
  const double logP = PortableLog(pitch) - PortableLog(m);
  const Helix h = MakeHelix(an, cn, rn, logR, W);
  const Sloped base = W == 1 ? ThinRing(an, logR) : (rings ? CoincidentRings(an, logP, logR, W) : ThinHelix(h, W));
  const double length = h.ell * h.T;  // of the centre line
  const double kappa = an / (h.ell * h.ell);  // curvature of the centre line
  // The second order in r / a; nil for a wire that is as good as straight.
  const double spread = an >= TinyRatio && rn >= TinyRatio ? rn * rn / (8 * an) * base.slope : 0;
  const double curvature = 2 * length * (rn * kappa) * (rn * kappa);  // 4 pi * S (r kappa)^2 / (2 pi)
  const double unit = Mu0PerMm / (4 * PortablePi) * m;  // henry per unit of the double integral
  HelixReference out;
  out.wireLengthMm = length * m;
  out.rfHenry = unit * (base.value + spread + CurvatureRf * curvature);
  const double secondOrderDc = spread + CurvatureDc * curvature;
  out.dcHenry = unit * (base.value + secondOrderDc + length / 2);  // mu0 S / (8 pi), the internal inductance
  const double share = W == 1 ? (rn / an) * (rn / an) : SecondOrderShare;
  out.dcUncertaintyHenry = NumericTolerance * out.dcHenry + share * unit * std::fabs(secondOrderDc);
  return out;
}
