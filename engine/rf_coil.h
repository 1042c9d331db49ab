// The coil at its frequency: the wire (length along the helix, DC resistance, mass), the first
// self-resonance free and grounded (self_resonance.h), the network the coil is at its terminals, up to
// where its apparent inductance stays near its own, and at a given frequency its own inductance and
// resistance, the apparent inductance, reactance and resistance at its terminals and Q.
// Pure functions over plain records, no state, nothing fails: a figure that has no value is 0 with
// its flag false. portable_math only, the same bits on every platform. Lengths in mm, SI units else.
//
// The coil is the helix of the reference: W turns of copper wire d at pitch p = (L - d) / (W - 1) on a
// centre diameter Dm = D + d, winding length l = W p (a single turn: l = d, no pitch).
//  - The coil's own series inductance and resistance at a frequency (CoilOwnAt): the low-frequency
//    inductance less the share of the wire's internal inductance the skin effect takes (the exact
//    round-wire solution, rf_bessel.h); the resistance of the skin effect and of the proximity effect of
//    the neighbouring turns, the exact loss of the round wire in a uniform transverse field of half the
//    long winding's field, H = I / (2 p) (the mean of the fields inside and outside the winding), none
//    for one turn.
//  - The network at the terminals: that series L and R with a parallel capacitance C = 1 / ((2 pi f_r)^2
//    L(f_r)), which puts the network's resonance at the coil's first self-resonance f_r: one capacitance
//    that reproduces the coil's impedance between its ends from low frequencies to near f_r (its first
//    pole), not its overtones. The apparent inductance, reactance and resistance are the network's
//    at the frequency, Q the reactance over the resistance.
//  - Knight's self-capacitance (SelfCapacitance): Medhurst's measurements (Wireless Engineer 24, 1947)
//    as refitted by D. W. Knight ("The self-resonance and self-capacitance of solenoid coils", 2016):
//    C = 4 e0 l / pi (1 + kc (1 + er) / 2) / cos^2 psi, kc = 0.717439 x + 0.933048 x^1.5 + 0.106 x^2,
//    x = Dm / l, tan psi = p / (pi Dm), er the former's relative permittivity. What a former does to the
//    resonance is its rise of this capacitance (a model: the former's share of the field).
#pragma once
#include <cstdint>

#include "coil_network.h"
#include "self_resonance.h"

// Copper at 20 degC, annealed: resistivity 1/58 ohm mm^2/m and density 8.89 g/cm^3, the International
// Annealed Copper Standard (IEC 60028:1925).
constexpr double CopperResistivity = 1.0 / 58 * 1e-6;  // ohm metre
constexpr double CopperDensity = 8890;                 // kg per cubic metre
constexpr double VacuumPermittivity = 8.8541878128e-12;  // F/m, CODATA 2018
constexpr double SpeedOfLight = 299792458;               // m/s, exact
constexpr double VacuumPermeability = 4e-7 * 3.14159265358979323846;  // H/m, as the reference's

struct RfCoil {
  double D = 0;  // former (inner) diameter, mm
  double L = 0;  // total coil length, mm
  double d = 0;  // wire diameter, mm
  std::int32_t W = 0;
  double dcHenry = 0;  // low-frequency inductance, current uniform over the wire
  double rfHenry = 0;  // the same with the current on the wire's surface (no internal inductance), <= dcHenry
  double formerPermittivity = 1;  // relative permittivity inside the winding; 1 for a free coil
};

struct RfFigures {
  bool valid = false;            // false when the record describes no coil; every figure then 0
  double wireLengthM = 0;        // along the helix, W turns, leads left out
  double dcOhm = 0;
  double massKg = 0;
  SelfResonance resonance;       // the first self-resonance, free and grounded, with its backing
  double selfResonanceHz = 0;    // resonance.freeHz
  double selfCapacitanceF = 0;   // the network's parallel capacitance: the one that resonates at selfResonanceHz
  double within1PercentHz = 0;   // below this the apparent inductance is within 1 % of the coil's own
  double within5PercentHz = 0;   // ... within 5 %
};

// The coil's own series inductance and resistance at a frequency: what it is without its capacitance.
struct CoilOwn {
  double henry = 0;
  double ohm = 0;
};

struct RfAtFrequency {
  bool valid = false;            // false for no coil or a frequency that is not positive and finite
  bool belowResonance = false;   // false at or above the first self-resonance
  bool nearResonance = false;    // below it but within its uncertainty: the figures below are 0
  CoilNetwork network;           // the network at this frequency, near and above the resonance too
  double ownHenry = 0;           // the coil's own series inductance and resistance
  double ownOhm = 0;
  double apparentHenry = 0;      // what a meter at the frequency reads across the terminals
  double reactanceOhm = 0;       // 2 pi f apparentHenry
  double terminalOhm = 0;        // the resistance at the terminals
  double q = 0;                  // reactanceOhm / terminalOhm
  double skinDepthMm = 0;
};

// The frequency-independent figures of the coil.
RfFigures CoilRfFigures(const RfCoil& coil);
// The coil at frequency hz, given its figures from CoilRfFigures.
RfAtFrequency CoilAtFrequency(const RfCoil& coil, const RfFigures& figures, double hz);
// The coil's own series inductance and resistance at hz > 0 (the one place they are computed).
CoilOwn CoilOwnAt(const RfCoil& coil, double hz);
// The resonance with a capacitor of farad > 0 across the terminals (below the self-resonance), and the
// capacitor that makes the coil resonate at hz (0 when hz is at or above the self-resonance); 0 without
// a coil.
double TunedResonanceHz(const RfCoil& coil, const RfFigures& figures, double farad);
double ResonatingFarad(const RfCoil& coil, const RfFigures& figures, double hz);

// The parts, for tests and the studies:
// Knight's self-capacitance in farad of a winding of centre diameter Dm and length l (mm), pitch angle
// from p (mm), former permittivity er.
double SelfCapacitance(double Dm, double l, double p, double er);
