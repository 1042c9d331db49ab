// The reference inductance of the helix a coil of round wire actually is, to measure the program's
// model against: W full turns of wire of diameter d at pitch p = (L - d) / (W - 1) on a centre
// radius a = (D + d) / 2, leads left out; a single winding (W = 1) is a closed ring of radius a.
// Neumann's double integral along the helical centre line, reduced by the screw symmetry to one
// integral over the parameter difference, with the wire's cross-section through its geometric mean
// distance and its curvature to second order in (wire radius / a). Lengths in millimetres,
// inductance in henry. Pure and stateless, portable_math only: the same bits on every platform.
#pragma once
#include <cstdint>

struct HelixReference {
  double dcHenry = 0;             // low frequency: current uniform over the wire, internal inductance included
  double rfHenry = 0;             // skin effect set in: current on the wire's surface, no internal inductance
                                  // (as on a lone wire; the neighbouring turns' proximity effect left out)
  double dcUncertaintyHenry = 0;  // bound on the error of dcHenry (numerics and the dropped terms)
  double wireLengthMm = 0;        // length of the wire's centre line, W turns
};

// The helix of W windings of wire d on a former D over total length L; all zero when the dimensions
// describe no coil (d <= 0, D < 0, W <= 0, not finite, windings that do not fit into L, or a single
// winding longer than L). Otherwise dcHenry > rfHenry > 0, finite unless the inductance itself lies
// beyond the largest double (a coil of some 1e300 mm).
HelixReference HelixInductance(double D, double L, double d, std::int32_t W);
// Whether HelixInductance takes the dimensions for a coil (the test it starts with), without computing it.
bool HelixIsCoil(double D, double L, double d, std::int32_t W);

// The DC inductance less the RF one: the wire's internal inductance mu0 l / (8 pi) for uniform current,
// in henry for a wire length in mm. Between DC and RF the internal part falls from this towards 0.
double WireInternalInductance(double wireLengthMm);
