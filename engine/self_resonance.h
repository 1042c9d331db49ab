// The coil's first self-resonance, free and with one end on a ground plane, for every proportion.
// Pure and stateless, portable_math only: the same bits on every platform. Lengths in mm, Hz.
//
// Free: the half-wave resonance (current greatest in the middle of the wire, none at its ends), where
// the impedance between the coil's ends peaks. Grounded: the quarter-wave resonance of the coil standing
// on a perfect ground plane, its foot on a lead two wire diameters high, fed there (a base-grounded
// loading coil or resonator). Each is the sheath helix's resonance (the coil as a helical transmission
// line, after Ollendorff and Knight: half a wave on the winding and a diameter, free; a quarter on the
// winding and a radius, grounded) times a factor from NEC2: ln(f_NEC2 / f_sheath) interpolated linearly
// in ln(l / Dm), 1 / W and ln(p / d) between the nodes of engine/self_resonance_table.h (made by
// tools/self_resonance_table.py from tests/reference/self_resonance_nec.csv, tools/nec_resonance.py).
// A former divides the frequency by the square root of its rise of Knight's self-capacitance.
#pragma once
#include <cstdint>

// What a figure rests on.
enum ResonanceBacking : std::uint8_t {
  BackedByNec = 0,   // a coil NEC2's thin-wire model holds for (pitch 2 to 30 wire diameters, a sixteenth of a
                     // turn at least four wire radii, l / Dm 0.02 to 100) between nodes NEC2 computed
  CloseWound = 1,    // pitch below 2 wire diameters, where NEC2's thin-wire model does not hold: taken
                     // linearly in ln(p / d) from 2 d and 4 d; the measured coils back it (docs/rf.md)
  Extrapolated = 2,  // beyond what NEC2 computed (flat coils of many turns, few-turn coils of thick wire
                     // stretched long, wire thinner than p / 30, l / Dm beyond 0.02 to 100): no bound
};

struct SelfResonance {
  bool valid = false;
  double freeHz = 0;
  double groundedHz = 0;
  ResonanceBacking freeBacking = Extrapolated;
  ResonanceBacking groundedBacking = Extrapolated;
  double freeUncertainty = 0;      // relative bound of freeHz against NEC2 where backed (docs/rf.md)
  double groundedUncertainty = 0;
};

// The coil of centre diameter Dm, winding length l (d for one turn), pitch p (d for one turn) and wire d
// (mm), W >= 1 turns, its former raising Knight's self-capacitance by formerRise >= 1 (1 for none);
// invalid for dimensions that are not positive and finite.
SelfResonance CoilSelfResonance(double Dm, double l, double p, double d, std::int32_t W, double formerRise);

// The sheath helix's resonance the table scales, in Hz: the axial phase constant beta of the helix's
// wave (gamma a)^2 I0 K0 / (I1 K1)(gamma a) = (k a cot psi)^2, gamma^2 = beta^2 - k^2, a = Dm / 2, tan psi =
// p / (pi Dm), with beta (l + Dm) = pi free and beta (2 l + Dm) = pi grounded; 0 without a solution.
double SheathHelixResonance(double Dm, double l, double p, bool grounded);
