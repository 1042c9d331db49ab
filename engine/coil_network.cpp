#include "coil_network.h"

#include "portable_math.h"

TerminalFigures AtTerminals(const CoilNetwork& n, double hz) {
  const double w = 2 * PortablePi * hz;
  const double x = w * n.seriesHenry;
  const double b = w * n.parallelFarad;
  // (R + jX) / (1 - X b + j R b)
  const double re = 1 - x * b;
  const double im = n.seriesOhm * b;
  const double denominator = re * re + im * im;
  TerminalFigures t;
  t.resistanceOhm = (n.seriesOhm * re + x * im) / denominator;
  t.reactanceOhm = (x * re - n.seriesOhm * im) / denominator;
  t.apparentHenry = t.reactanceOhm / w;
  t.q = t.reactanceOhm / t.resistanceOhm;
  return t;
}

double ResonatingCapacitance(double henry, double hz) {
  const double w = 2 * PortablePi * hz;
  return 1 / (w * w * henry);
}

double CapacitorAcross(const CoilNetwork& n, double hz) {
  const double w = 2 * PortablePi * hz;
  const double x = w * n.seriesHenry;
  return n.seriesHenry / (n.seriesOhm * n.seriesOhm + x * x) - n.parallelFarad;
}
