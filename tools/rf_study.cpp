// The RF study behind docs/rf.md: the engine's figures of the coil at its frequency against
// published measurements and against the exact solution, as Markdown tables with their worst and
// typical differences in words, and data files for the plots (tools/rf.sh runs it).
//
//   turnwise-rf-study <folder> <mpmath values csv> <NEC2 tables folder (tests/reference)>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "helix_reference.h"
#include "reference_model.h"
#include "rf_bessel.h"
#include "rf_coil.h"
#include "self_resonance.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// R. G. Medhurst, "H.F. resistance and self-capacitance of single-layer solenoids", Wireless Engineer
// 24 (1947) pp. 35-43 and 80-92: self-capacitance H in pF per cm of diameter against length /
// diameter, measured on coils wound on polystyrene rods.
struct MedhurstRow {
  double lengthOverDiameter;
  double picofaradPerCm;
};
const MedhurstRow Medhurst[] = {
    {50, 5.8},    {40, 4.6},   {30, 3.4},   {25, 2.9},   {20, 2.36},  {15, 1.86},  {10, 1.32},
    {9, 1.22},    {8, 1.12},   {7, 1.01},   {6, 0.92},   {5, 0.81},   {4.5, 0.77}, {4, 0.72},
    {3.5, 0.67},  {3, 0.61},   {2.5, 0.56}, {2, 0.50},   {1.5, 0.47}, {1, 0.46},   {0.9, 0.46},
    {0.8, 0.46},  {0.7, 0.47}, {0.6, 0.48}, {0.5, 0.50}, {0.45, 0.52}, {0.4, 0.54}, {0.35, 0.57},
    {0.3, 0.60},  {0.25, 0.64}, {0.2, 0.70}, {0.15, 0.79}, {0.1, 0.96}};
// Relative permittivity of polystyrene at radio frequencies, the usual handbook figure.
constexpr double Polystyrene = 2.55;

// A. Pettit (KK4VB), self-resonance of one coil stretched to several lengths, as reported by
// D. W. Knight (g3ynh.info, "Solenoid self-resonance measurements by Alex Pettit, KK4VB"): a 140.2 in
// (3.561 m) length of #13 AWG wire (1.83 mm), about 30 turns, about 38 mm diameter, excited by a loop.
struct PettitRow {
  double lengthMm;
  double lengthOverDiameter;
  double megahertz;
  const char* support;
  bool onRod;
};
const PettitRow Pettit[] = {{62.2, 1.678, 37.0, "polyethylene rod", true},
                            {158.8, 4.28, 57.4, "polyethylene rod", true},
                            {323.9, 8.73, 67.8, "Dacron string", false}};
// Relative permittivity of polyethylene, the usual handbook figure.
constexpr double Polyethylene = 2.3;
constexpr double PettitWireMm = 3561;
constexpr double PettitWireDiameter = 1.83;

// Ring-down measurements of two bare (no top load) Tesla-coil secondaries, base grounded, struck by a spark
// gap at the base and the base current's modes fitted (T. Fritz's pinger, P. Nicholson's tcma analysis):
// TSSP mailing list, P. Nicholson, "short H/D and stuff", 29 March 2002, file TEK00007.CSV: diameter d,
// winding height / diameter, space ratio sr (wire diameter / pitch), turns and the quarter-wave mode f1/4;
// the base 3 % of the height above the ground.
struct RingDownRow {
  const char* name;
  double diameterMm;
  double heightOverDiameter;
  double spaceRatio;
  int turns;
  double kilohertz;
};
const RingDownRow RingDown[] = {{"tfsm1", 108, 6.14, 0.91, 1176, 351.208}, {"tfltr", 261, 2.92, 0.67, 1000, 143.476}};

double Median(std::vector<double> x) {
  std::sort(x.begin(), x.end());
  const std::size_t n = x.size();
  return n % 2 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2;
}

double WorstMagnitude(const std::vector<double>& x) {
  double worst = 0;
  for (const double v : x)
    if (std::fabs(v) > std::fabs(worst)) worst = v;
  return worst;
}

std::vector<double> Magnitudes(const std::vector<double>& x) {
  std::vector<double> m;
  for (const double v : x) m.push_back(std::fabs(v));
  return m;
}

std::string Text(const char* format, double x) {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

std::string Percent(double fraction) { return Text("%+.1f %%", 100 * fraction); }

// The sentence on a column of differences: the worst and the typical (median magnitude).
std::string Words(const std::string& what, const std::vector<double>& differences) {
  const double worst = WorstMagnitude(differences);
  return what + ": worst " + Percent(worst) + ", typical (median magnitude) " +
         Text("%.1f %%", 100 * Median(Magnitudes(differences))) + " over " + std::to_string(differences.size()) +
         " rows.\n";
}

// The low-frequency inductance of the helix, or the current sheet with Rosa's corrections until the
// helix gives one.
double LowFrequencyHenry(double D, double L, double d, int W) {
  const HelixReference h = HelixInductance(D, L, d, W);
  return h.dcHenry > 0 ? h.dcHenry : ReferenceInductance(D, L, d, W);
}

void Capacitance(const std::string& folder) {
  std::ofstream md(folder + "/capacitance.md");
  std::ofstream dat(folder + "/capacitance.dat");
  md << "| l / D | Medhurst (pF/cm) | on polystyrene, er " << Polystyrene
     << " (pF/cm) | difference | free coil (pF/cm) |\n|---|---|---|---|---|\n";
  dat << "# l/D medhurst polystyrene free\n";
  std::vector<double> differences;
  std::vector<double> freeDifferences;
  for (const MedhurstRow& row : Medhurst) {
    // Per cm of diameter: a 10 mm coil; Medhurst's table has no pitch, taken as close-wound thin wire.
    const double l = 10 * row.lengthOverDiameter;
    const double onRod = SelfCapacitance(10, l, 0, Polystyrene) * 1e12;
    const double free = SelfCapacitance(10, l, 0, 1) * 1e12;
    const double difference = onRod / row.picofaradPerCm - 1;
    differences.push_back(difference);
    freeDifferences.push_back(free / row.picofaradPerCm - 1);
    md << "| " << row.lengthOverDiameter << " | " << row.picofaradPerCm << " | " << Text("%.3f", onRod) << " | "
       << Percent(difference) << " | " << Text("%.3f", free) << " |\n";
    dat << row.lengthOverDiameter << " " << row.picofaradPerCm << " " << onRod << " " << free << "\n";
  }
  md << "\n" << Words("Self-capacitance against Medhurst's table (former accounted for)", differences);
  md << Words("The free coil's formula against the same table (former left out)", freeDifferences);
}

// One row of a NEC2 table (tools/nec_resonance.py): the coil as Turnwise reads it, its kind, its
// segments a turn and the first self-resonance NEC2 found.
struct NecRow {
  std::string kind;
  double L, D, d;
  int W;
  int segments;
  double hz;
};

std::vector<NecRow> ReadNec(const std::string& path) {
  std::vector<NecRow> rows;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // kind,L_mm,D_mm,d_mm,W,segments_per_turn,nec2_hz,runs
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string kind, L, D, d, W, segments, hz;
    std::getline(cells, kind, ',');
    std::getline(cells, L, ',');
    std::getline(cells, D, ',');
    std::getline(cells, d, ',');
    std::getline(cells, W, ',');
    std::getline(cells, segments, ',');
    std::getline(cells, hz, ',');
    rows.push_back({kind, std::stod(L), std::stod(D), std::stod(d), std::stoi(W), std::stoi(segments), std::stod(hz)});
  }
  return rows;
}

// The coil's geometry as the engine takes it: centre diameter, winding length and pitch (d for one turn).
struct Helix {
  double Dm, l, p;
};
Helix HelixOf(double L, double D, double d, int W) {
  if (W == 1) return {D + d, d, d};
  const double p = (L - d) / (W - 1);
  return {D + d, W * p, p};
}

SelfResonance EngineResonance(double L, double D, double d, int W) {
  const Helix h = HelixOf(L, D, d, W);
  return CoilSelfResonance(h.Dm, h.l, h.p, d, W, 1);
}

const char* BackingWord(ResonanceBacking backing) {
  switch (backing) {
    case BackedByNec: return "NEC2 table";
    case CloseWound: return "close-wound";
    default: return "extrapolated";
  }
}

std::string Mhz(double hz) { return Text("%.4g", hz / 1e6); }

// The engine against NEC2 on the table's own nodes, and on coils it was not made from.
void NecComparison(const std::string& folder, const std::string& nec) {
  {
    std::ofstream md(folder + "/nec_nodes.md");
    for (const char* kind : {"free", "grounded"}) {
      std::vector<double> differences;
      for (const NecRow& r : ReadNec(nec + "/self_resonance_nec.csv")) {
        if (r.kind != kind || !std::isfinite(r.hz)) continue;
        const SelfResonance s = EngineResonance(r.L, r.D, r.d, r.W);
        differences.push_back((r.kind == "free" ? s.freeHz : s.groundedHz) / r.hz - 1);
      }
      md << Words(std::string("The table on its own nodes, ") + kind, differences);
    }
  }
  std::ofstream md(folder + "/nec_held_out.md");
  std::ofstream dat(folder + "/nec_held_out.dat");
  dat << "# kind(0 free, 1 grounded) nec_mhz turnwise_mhz sheath_mhz\n";
  md << "| L D d W (mm) | l / D | W | p / d | kind | NEC2 (MHz) | Turnwise (MHz) | difference | sheath helix alone (MHz) |"
        "\n|---|---|---|---|---|---|---|---|---|\n";
  std::vector<double> free, grounded, sheathFree, sheathGrounded;
  for (const NecRow& r : ReadNec(nec + "/self_resonance_nec_held_out.csv")) {
    if (!std::isfinite(r.hz)) continue;
    const bool isFree = r.kind == "free";
    const SelfResonance s = EngineResonance(r.L, r.D, r.d, r.W);
    const Helix h = HelixOf(r.L, r.D, r.d, r.W);
    const double ours = isFree ? s.freeHz : s.groundedHz;
    const double sheath = SheathHelixResonance(h.Dm, h.l, h.p, !isFree);
    (isFree ? free : grounded).push_back(ours / r.hz - 1);
    (isFree ? sheathFree : sheathGrounded).push_back(sheath / r.hz - 1);
    md << "| " << Text("%.4g", r.L) << " " << Text("%.4g", r.D) << " " << Text("%.3g", r.d) << " " << r.W << " | "
       << Text("%.3g", h.l / h.Dm) << " | " << r.W << " | " << Text("%.3g", h.p / r.d) << " | " << r.kind << " | "
       << Mhz(r.hz) << " | " << Mhz(ours) << " | " << Percent(ours / r.hz - 1) << " | " << Mhz(sheath) << " |\n";
    dat << (isFree ? 0 : 1) << " " << r.hz / 1e6 << " " << ours / 1e6 << " " << sheath / 1e6 << "\n";
  }
  md << "\n" << Words("Free self-resonance against NEC2 on coils the table was not made from", free);
  md << Words("Grounded self-resonance against NEC2 on the same coils", grounded);
  md << Words("The sheath helix alone (the former model), free, against the same", sheathFree);
  md << Words("The sheath helix alone, grounded, against the same", sheathGrounded);
}

// The coils a coil designer tried, against NEC2 run on them (tests/reference/self_resonance_nec_coils.csv).
void NamedCoils(const std::string& folder, const std::string& nec) {
  std::ofstream md(folder + "/nec_coils.md");
  md << "| L D d W (mm) | l / D | kind | NEC2 (MHz) | segments a turn | Turnwise (MHz) | difference | backing | sheath "
        "helix alone (MHz) |\n|---|---|---|---|---|---|---|---|---|\n";
  for (const NecRow& r : ReadNec(nec + "/self_resonance_nec_coils.csv")) {
    const bool isFree = r.kind == "free";
    const SelfResonance s = EngineResonance(r.L, r.D, r.d, r.W);
    const Helix h = HelixOf(r.L, r.D, r.d, r.W);
    const double ours = isFree ? s.freeHz : s.groundedHz;
    md << "| " << Text("%.4g", r.L) << " " << Text("%.4g", r.D) << " " << Text("%.4g", r.d) << " " << r.W << " | "
       << Text("%.3g", h.l / h.Dm) << " | " << r.kind << " | " << Mhz(r.hz) << " | " << r.segments << " | " << Mhz(ours)
       << " | " << Percent(ours / r.hz - 1) << " | " << BackingWord(isFree ? s.freeBacking : s.groundedBacking)
       << " | " << Mhz(SheathHelixResonance(h.Dm, h.l, h.p, !isFree)) << " |\n";
  }
}

// NEC2's own convergence: the same coils at 8, 16, 32 and 64 segments a turn.
void Convergence(const std::string& folder, const std::string& nec) {
  std::ofstream md(folder + "/nec_convergence.md");
  md << "| l / D | W | kind | 8 | 16 | 32 | 64 segments a turn (MHz) | 32 against 64 |\n|---|---|---|---|---|---|---|---|\n";
  const std::vector<NecRow> rows = ReadNec(nec + "/self_resonance_nec_convergence.csv");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const NecRow& r = rows[i];
    if (r.segments != 8) continue;
    double at[4] = {0, 0, 0, 0};
    for (const NecRow& o : rows)
      if (o.kind == r.kind && o.W == r.W && o.L == r.L && o.d == r.d)
        at[o.segments == 8 ? 0 : o.segments == 16 ? 1 : o.segments == 32 ? 2 : 3] = o.hz;
    const Helix h = HelixOf(r.L, r.D, r.d, r.W);
    md << "| " << Text("%.3g", h.l / h.Dm) << " | " << r.W << " | " << r.kind << " | " << Mhz(at[0]) << " | "
       << Mhz(at[1]) << " | " << Mhz(at[2]) << " | " << Mhz(at[3]) << " | " << Percent(at[2] / at[3] - 1) << " |\n";
  }
}

// Alex Pettit's coil stretched to several lengths (free), and ring-down measurements of two base-grounded
// Tesla-coil secondaries, against the engine, NEC2 where it was run, and the lumped L C.
void Resonance(const std::string& folder, const std::string& nec) {
  std::ofstream md(folder + "/resonance.md");
  std::ofstream dat(folder + "/resonance.dat");
  md << "| l (mm) | l / D | turns | p / d | support | measured (MHz) | Turnwise (MHz) | difference | NEC2 (MHz) | "
        "lumped L C (MHz) | difference | Turnwise, D read as outer (MHz) | Turnwise on the rod, er 2.3 (MHz) | "
        "difference |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  dat << "# l/D measured turnwise lumped\n";
  std::vector<NecRow> necCoils = ReadNec(nec + "/self_resonance_nec_coils.csv");
  std::vector<double> ours, lumped, withRod;
  for (const PettitRow& row : Pettit) {
    struct Coil {
      double L, D, d;
      int W;
    };
    const auto coilOf = [&](double Dm) {
      const double l = row.lengthMm;
      const int W = static_cast<int>(std::lround(std::sqrt(PettitWireMm * PettitWireMm - l * l) / (Pi * Dm)));
      const double d = PettitWireDiameter;
      return Coil{l * (W - 1) / W + d, Dm - d, d, W};  // the winding length W p is the coil's length
    };
    const double Dm = row.lengthMm / row.lengthOverDiameter;
    const Coil c = coilOf(Dm);
    const Coil outer = coilOf(Dm - PettitWireDiameter);
    const SelfResonance s = EngineResonance(c.L, c.D, c.d, c.W);
    const SelfResonance so = EngineResonance(outer.L, outer.D, outer.d, outer.W);
    const double henry = LowFrequencyHenry(c.D, c.L, c.d, c.W);
    const Helix h = HelixOf(c.L, c.D, c.d, c.W);
    const double lumpedHz = 1 / (2 * Pi * std::sqrt(henry * SelfCapacitance(h.Dm, h.l, h.p, 1)));
    double necHz = 0;
    for (const NecRow& r : necCoils)
      if (r.kind == "free" && r.W == c.W && std::fabs(r.L / c.L - 1) < 1e-6) necHz = r.hz;
    const double measured = row.megahertz * 1e6;
    ours.push_back(s.freeHz / measured - 1);
    lumped.push_back(lumpedHz / measured - 1);
    md << "| " << row.lengthMm << " | " << row.lengthOverDiameter << " | " << c.W << " | " << Text("%.2g", h.p / c.d)
       << " | " << row.support << " | " << Text("%.1f", row.megahertz) << " | " << Text("%.1f", s.freeHz / 1e6)
       << " | " << Percent(ours.back()) << " | " << (necHz > 0 ? Text("%.1f", necHz / 1e6) : std::string("-"))
       << " | " << Text("%.1f", lumpedHz / 1e6) << " | " << Percent(lumped.back()) << " | "
       << Text("%.1f", so.freeHz / 1e6) << " | ";
    if (row.onRod) {
      const double rise = SelfCapacitance(h.Dm, h.l, h.p, Polyethylene) / SelfCapacitance(h.Dm, h.l, h.p, 1);
      const double rod = CoilSelfResonance(h.Dm, h.l, h.p, c.d, c.W, rise).freeHz;
      withRod.push_back(rod / measured - 1);
      md << Text("%.1f", rod / 1e6) << " | " << Percent(withRod.back()) << " |\n";
    } else {
      withRod.push_back(ours.back());
      md << "- | - |\n";
    }
    dat << row.lengthOverDiameter << " " << row.megahertz << " " << s.freeHz / 1e6 << " " << lumpedHz / 1e6 << "\n";
  }
  md << "\n" << Words("Free self-resonance against Pettit's measurements", ours);
  md << Words("The same with the polyethylene rod taken as a former filling the winding", withRod);
  md << Words("The lumped L C with Knight's self-capacitance against the same", lumped);
  // The model's curve over the stretch, for the plot.
  std::ofstream curve(folder + "/resonance_curve.dat");
  curve << "# l/D turnwise lumped\n";
  for (double ratio = 1.55; ratio <= 40.01; ratio *= 1.03) {
    const double Dm = 37.1;
    const double l = ratio * Dm;
    if (l >= PettitWireMm) break;
    const int W = static_cast<int>(std::lround(std::sqrt(PettitWireMm * PettitWireMm - l * l) / (Pi * Dm)));
    const double d = PettitWireDiameter;
    const double L = l * (W - 1) / W + d;
    const double henry = LowFrequencyHenry(Dm - d, L, d, W);
    const Helix h = HelixOf(L, Dm - d, d, W);
    curve << ratio << " " << EngineResonance(L, Dm - d, d, W).freeHz / 1e6 << " "
          << 1 / (2 * Pi * std::sqrt(henry * SelfCapacitance(h.Dm, h.l, h.p, 1))) / 1e6 << "\n";
  }

  std::ofstream grounded(folder + "/resonance_grounded.md");
  grounded << "| coil | D (mm) | h / D | turns | wire / pitch | measured f1/4 (kHz) | Turnwise grounded (kHz) | difference |"
              "\n|---|---|---|---|---|---|---|---|\n";
  std::vector<double> ringDown;
  for (const RingDownRow& row : RingDown) {
    const double h = row.heightOverDiameter * row.diameterMm;
    const double p = h / row.turns;
    const double d = row.spaceRatio * p;
    const SelfResonance s = EngineResonance(p * (row.turns - 1) + d, row.diameterMm - d, d, row.turns);
    ringDown.push_back(s.groundedHz / (row.kilohertz * 1e3) - 1);
    grounded << "| " << row.name << " | " << row.diameterMm << " | " << row.heightOverDiameter << " | " << row.turns
             << " | " << row.spaceRatio << " | " << Text("%.3f", row.kilohertz) << " | "
             << Text("%.1f", s.groundedHz / 1e3) << " | " << Percent(ringDown.back()) << " |\n";
  }
  grounded << "\n" << Words("Grounded self-resonance against the ring-down measurements", ringDown);
}

void Skin(const std::string& folder, const std::string& values) {
  std::ofstream md(folder + "/skin.md");
  std::ofstream dat(folder + "/skin.dat");
  md << "| q = sqrt(2) r / skin depth | exact R / Rdc (mpmath) | Turnwise | difference | exact omega Li / Rdc | "
        "Turnwise | difference |\n|---|---|---|---|---|---|---|\n";
  dat << "# q exact_r ours_r rel_r exact_x ours_x rel_x\n";
  std::ifstream in(values);
  std::string line;
  std::getline(in, line);
  std::vector<double> differences;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string kind, q, re, im;
    std::getline(row, kind, ',');
    std::getline(row, q, ',');
    std::getline(row, re, ',');
    std::getline(row, im, ',');
    if (kind != "impedance") continue;
    const double x = std::stod(q);
    const Complex z = RoundWireImpedanceRatio(x);
    const double dr = z.re / std::stod(re) - 1;
    const double dx = z.im / std::stod(im) - 1;
    differences.push_back(dr);
    differences.push_back(dx);
    md << "| " << Text("%g", x) << " | " << Text("%.12g", std::stod(re)) << " | " << Text("%.12g", z.re) << " | "
       << Text("%.1e", dr) << " | " << Text("%.12g", std::stod(im)) << " | " << Text("%.12g", z.im) << " | "
       << Text("%.1e", dx) << " |\n";
    dat << x << " " << re << " " << z.re << " " << std::fabs(dr) << " " << im << " " << z.im << " " << std::fabs(dx)
        << "\n";
  }
  const double worst = std::fabs(WorstMagnitude(differences));
  md << "\nSkin effect against the exact Bessel solution: worst relative difference " << Text("%.1e", worst)
     << ", typical " << Text("%.1e", Median(Magnitudes(differences))) << " over " << differences.size()
     << " values.\n";
}

// The best Q of a single-layer coil by the empirical rule attributed to Medhurst, Q = 50 D(cm) sqrt(f / MHz)
// (as quoted by R. Karlquist, N6RK, TowerTalk, August 2025, who finds it close to his measurements and
// never exceeded), against the best of Turnwise's Q over wires from D/100 to D/10 on coils one diameter
// long with the turns a wire diameter apart (pitch 2d), near the best proportions.
void BestQ(const std::string& folder) {
  std::ofstream md(folder + "/q.md");
  std::ofstream dat(folder + "/q_best.dat");
  dat << "# rule best\n";
  md << "| D (mm) | f (MHz) | rule: 50 D(cm) sqrt(f) | best Q, Turnwise | rule against Turnwise |\n|---|---|---|---|---|\n";
  std::vector<double> fromOurs;
  for (const double Dm : {25.4, 50.8, 100.0, 216.0}) {
    for (const double mhz : {1.8, 7.0, 14.0, 30.0}) {
      const double rule = 50 * (Dm / 10) * std::sqrt(mhz);
      double best = 0;
      for (double d = Dm / 100; d <= Dm / 10 * 1.0001; d *= 1.1) {
        const int W = static_cast<int>(Dm / (2 * d));
        if (W < 2) break;
        const double L = (W - 1) * 2 * d + d;
        const double D = Dm - d;
        const HelixReference h = HelixInductance(D, L, d, W);
        const double dc = h.dcHenry > 0 ? h.dcHenry : ReferenceInductance(D, L, d, W);
        const double rf = h.rfHenry > 0 ? h.rfHenry : dc;
        const RfCoil coil{D, L, d, W, dc, rf, 1};
        const RfFigures f = CoilRfFigures(coil);
        const RfAtFrequency a = CoilAtFrequency(coil, f, mhz * 1e6);
        if (!a.belowResonance || mhz * 1e6 > 0.5 * f.selfResonanceHz) continue;  // well below resonance only
        best = std::max(best, a.q);
      }
      if (best == 0) continue;
      fromOurs.push_back(rule / best - 1);
      dat << rule << " " << best << "\n";
      md << "| " << Dm << " | " << mhz << " | " << Text("%.0f", rule) << " | " << Text("%.0f", best) << " | "
         << Percent(fromOurs.back()) << " |\n";
    }
  }
  md << "\nThe rule's Q is above Turnwise's best by " << Text("%.0f %%", 100 * Median(fromOurs))
     << " typically (median), by " << Text("%.0f %%", 100 * WorstMagnitude(fromOurs)) << " at the most.\n";
}

// Q of one common coil against frequency, for the plot.
void QCurve(const std::string& folder) {
  std::ofstream dat(folder + "/q.dat");
  dat << "# MHz q (20 turns of 1 mm wire on a 20 mm former, 25 mm long)\n";
  const double D = 20, L = 25, d = 1;
  const int W = 20;
  const double henry = LowFrequencyHenry(D, L, d, W);
  const RfCoil coil{D, L, d, W, henry, henry, 1};
  const RfFigures f = CoilRfFigures(coil);
  for (double hz = 1e5; hz < f.selfResonanceHz; hz *= 1.1) {
    const RfAtFrequency a = CoilAtFrequency(coil, f, hz);
    if (!a.belowResonance || a.nearResonance) break;
    dat << hz / 1e6 << " " << a.q << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: turnwise-rf-study <folder> <mpmath values csv> <NEC2 tables folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string nec = argv[3];
  Capacitance(folder);
  Resonance(folder, nec);
  NecComparison(folder, nec);
  NamedCoils(folder, nec);
  Convergence(folder, nec);
  Skin(folder, argv[2]);
  QCurve(folder);
  BestQ(folder);
  return 0;
}
