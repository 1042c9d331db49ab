// The network a coil is at its terminals: its own series inductance L and resistance R, with a parallel
// capacitance C across both. Z = (R + j w L) / (1 - w^2 L C + j w R C). Pure; SI units.
#pragma once

struct CoilNetwork {
  double seriesHenry = 0;
  double seriesOhm = 0;
  double parallelFarad = 0;
};

// The network's impedance at the terminals at hz: what a meter reads.
struct TerminalFigures {
  double apparentHenry = 0;  // reactance / (2 pi hz); negative above the network's resonance
  double reactanceOhm = 0;
  double resistanceOhm = 0;
  double q = 0;              // reactance / resistance
};
TerminalFigures AtTerminals(const CoilNetwork& network, double hz);

// The capacitance that resonates with henry at hz: 1 / ((2 pi hz)^2 henry).
double ResonatingCapacitance(double henry, double hz);
// The capacitor across the terminals that cancels the network's reactance at hz: L / (R^2 + w^2 L^2) - C;
// not positive at and above the network's resonance.
double CapacitorAcross(const CoilNetwork& network, double hz);
