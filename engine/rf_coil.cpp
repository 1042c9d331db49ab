#include "rf_coil.h"

#include <cmath>

#include "portable_math.h"
#include "rf_bessel.h"

namespace {

constexpr double Pi = PortablePi;
constexpr double MmPerM = 1000;
constexpr double PitchTolerance = 1e-6;  // relative: windings this much closer than touching still count
constexpr double Rise1Percent = 0.01;
constexpr double Rise5Percent = 0.05;
constexpr int RiseIterations = 8;     // fixed-point steps on the frequency of a rise
constexpr double RiseConverged = 1e-12;
constexpr int TuneIterations = 200;   // bisection steps on the frequency of a tuned coil

// Knight's fit to Medhurst's table (Knight 2016, the empirically corrected formula for C_L).
constexpr double Kc1 = 0.717439;
constexpr double Kc15 = 0.933048;
constexpr double Kc2 = 0.106;

// The helix the figures are taken of, in metres.
struct Geometry {
  bool valid = false;
  double wireLengthM = 0;
  double wireAreaM2 = 0;
  double pitchMm = 0;       // 0 for one turn
  double centreMm = 0;      // Dm
  double windingMm = 0;     // l
  double formerRise = 1;    // C(former) / C(free), Knight's self-capacitance
};

bool Finite(double x) { return std::isfinite(x); }

Geometry CoilGeometry(const RfCoil& c) {
  Geometry g;
  if (!(Finite(c.D) && Finite(c.L) && Finite(c.d) && Finite(c.dcHenry) && Finite(c.rfHenry) &&
        Finite(c.formerPermittivity)))
    return g;
  if (!(c.d > 0 && c.D >= 0 && c.W >= 1 && c.dcHenry > 0 && c.rfHenry > 0 && c.rfHenry <= c.dcHenry &&
        c.formerPermittivity >= 1))
    return g;
  const double Dm = c.D + c.d;
  double p = 0;
  double l = c.d;
  if (c.W >= 2) {
    p = (c.L - c.d) / (c.W - 1);
    if (!(p >= c.d * (1 - PitchTolerance))) return g;
    l = c.W * p;
  } else if (!(c.L >= c.d * (1 - PitchTolerance))) {
    return g;
  }
  const double turn = Pi * Dm;
  const double wireMm = c.W >= 2 ? c.W * std::sqrt(turn * turn + p * p) : turn;
  g.wireLengthM = wireMm / MmPerM;
  g.wireAreaM2 = Pi * c.d * c.d / 4 / (MmPerM * MmPerM);
  g.pitchMm = p;
  g.centreMm = Dm;
  g.windingMm = l;
  g.formerRise = c.formerPermittivity == 1 ? 1
                                           : SelfCapacitance(Dm, l, c.W >= 2 ? p : c.d, c.formerPermittivity) /
                                                 SelfCapacitance(Dm, l, c.W >= 2 ? p : c.d, 1);
  g.valid = Finite(g.wireLengthM) && g.wireLengthM > 0 && Finite(g.formerRise) && g.formerRise >= 1 &&
            Finite(l) && l > 0;
  return g;
}

// The network at hz: the coil's own L and R there with the parallel capacitance of its figures.
CoilNetwork NetworkAt(const RfCoil& c, const RfFigures& f, double hz) {
  const CoilOwn own = CoilOwnAt(c, hz);
  return CoilNetwork{own.henry, own.ohm, f.selfCapacitanceF};
}

// The frequency below the self-resonance at which the network's apparent inductance is (1 + rise) times
// the coil's own: w^2 L(f) C = rise / (1 + rise) for the lossless network, then fixed-point steps on f
// with the loss and L(f) at the step (L changes slowly with f, so few are needed).
double RiseFrequency(const RfCoil& c, const RfFigures& f, double rise) {
  const double target = rise / (1 + rise);
  double hz = f.selfResonanceHz * std::sqrt(target);
  for (int i = 0; i < RiseIterations; ++i) {
    const CoilNetwork n = NetworkAt(c, f, hz);
    const TerminalFigures t = AtTerminals(n, hz);
    // apparent / own = 1 / (1 - w^2 L C) near enough: scale w^2 by what is still missing.
    const double ratio = t.apparentHenry / n.seriesHenry;
    if (!(ratio > 1)) return hz;
    const double reached = 1 - 1 / ratio;  // w^2 L C the ratio stands for
    const double next = hz * std::sqrt(target / reached);
    if (!(std::fabs(next - hz) > RiseConverged * hz)) return next;
    hz = next;
  }
  return hz;
}

}  // namespace

double SelfCapacitance(double Dm, double l, double p, double er) {
  const double x = Dm / l;
  const double kc = Kc1 * x + Kc15 * x * std::sqrt(x) + Kc2 * x * x;
  const double tanPsi = p / (Pi * Dm);
  const double cos2 = 1 / (1 + tanPsi * tanPsi);
  return 4 * VacuumPermittivity * (l / MmPerM) / Pi * (1 + kc * (1 + er) / 2) / cos2;
}

CoilOwn CoilOwnAt(const RfCoil& c, double hz) {
  const Geometry g = CoilGeometry(c);
  if (!g.valid || !(hz > 0 && Finite(hz))) return CoilOwn{};
  const double omega = 2 * Pi * hz;
  const double wireRadiusM = c.d / 2 / MmPerM;
  const double q = wireRadiusM * std::sqrt(omega * VacuumPermeability / CopperResistivity);
  const Complex z = RoundWireImpedanceRatio(q);
  // The share of the internal inductance left at this frequency: omega L_int / Rdc is q^2 / 8 at DC.
  const double internalShare = q > 1e-4 ? 8 * z.im / (q * q) : 1;
  double proximity = 0;
  if (c.W >= 2) {
    const double a = c.d / 2;
    proximity = Pi * Pi * a * a / (g.pitchMm * g.pitchMm) * TransverseFieldLoss(q);
  }
  const double dcOhm = CopperResistivity * g.wireLengthM / g.wireAreaM2;
  return CoilOwn{c.rfHenry + (c.dcHenry - c.rfHenry) * internalShare, dcOhm * (z.re + proximity)};
}

RfFigures CoilRfFigures(const RfCoil& c) {
  RfFigures f;
  const Geometry g = CoilGeometry(c);
  if (!g.valid) return f;
  f.wireLengthM = g.wireLengthM;
  f.dcOhm = CopperResistivity * g.wireLengthM / g.wireAreaM2;
  f.massKg = CopperDensity * g.wireLengthM * g.wireAreaM2;
  f.resonance = CoilSelfResonance(g.centreMm, g.windingMm, c.W >= 2 ? g.pitchMm : c.d, c.d, c.W, g.formerRise);
  if (!f.resonance.valid) return RfFigures{};
  f.selfResonanceHz = f.resonance.freeHz;
  f.selfCapacitanceF = ResonatingCapacitance(CoilOwnAt(c, f.selfResonanceHz).henry, f.selfResonanceHz);
  f.within1PercentHz = RiseFrequency(c, f, Rise1Percent);
  f.within5PercentHz = RiseFrequency(c, f, Rise5Percent);
  f.valid = Finite(f.selfCapacitanceF) && f.selfCapacitanceF > 0 && Finite(f.within1PercentHz) &&
            Finite(f.within5PercentHz) && f.within1PercentHz > 0 && f.within5PercentHz > f.within1PercentHz;
  if (!f.valid) return RfFigures{};
  return f;
}

RfAtFrequency CoilAtFrequency(const RfCoil& c, const RfFigures& figures, double hz) {
  RfAtFrequency r;
  if (!figures.valid || !(hz > 0 && Finite(hz))) return r;
  r.valid = true;
  const double omega = 2 * Pi * hz;
  r.skinDepthMm = std::sqrt(2 * CopperResistivity / (omega * VacuumPermeability)) * MmPerM;
  r.network = NetworkAt(c, figures, hz);
  if (hz >= figures.selfResonanceHz) return r;
  r.belowResonance = true;
  if (hz > figures.selfResonanceHz * (1 - figures.resonance.freeUncertainty)) {
    r.nearResonance = true;
    return r;
  }
  r.ownHenry = r.network.seriesHenry;
  r.ownOhm = r.network.seriesOhm;
  const TerminalFigures t = AtTerminals(r.network, hz);
  r.apparentHenry = t.apparentHenry;
  r.reactanceOhm = t.reactanceOhm;
  r.terminalOhm = t.resistanceOhm;
  r.q = t.q;
  return r;
}

double TunedResonanceHz(const RfCoil& c, const RfFigures& f, double farad) {
  if (!f.valid || !(farad > 0 && Finite(farad))) return 0;
  // The capacitor that resonates at a frequency falls as the frequency rises (towards 0 at the
  // self-resonance): bisect on the logarithm of the frequency below it.
  double lo = 0;
  double hi = f.selfResonanceHz;
  // A start below the answer: the lossless network's resonance with farad added, low-frequency L.
  double guess = f.selfResonanceHz * std::sqrt(f.selfCapacitanceF / (f.selfCapacitanceF + farad));
  for (int i = 0; i < TuneIterations && !(lo > 0); ++i) {
    if (CapacitorAcross(NetworkAt(c, f, guess), guess) > farad) {
      lo = guess;
    } else {
      hi = guess;
      guess /= 2;
    }
  }
  if (!(lo > 0)) return 0;
  for (int i = 0; i < TuneIterations && hi - lo > RiseConverged * lo; ++i) {
    const double mid = std::sqrt(lo * hi);
    if (!(mid > lo && mid < hi)) break;
    if (CapacitorAcross(NetworkAt(c, f, mid), mid) > farad) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return std::sqrt(lo * hi);
}

double ResonatingFarad(const RfCoil& c, const RfFigures& f, double hz) {
  if (!f.valid || !(hz > 0 && Finite(hz)) || hz >= f.selfResonanceHz) return 0;
  const double farad = CapacitorAcross(NetworkAt(c, f, hz), hz);
  return farad > 0 && Finite(farad) ? farad : 0;
}
