// The engine's figures of the coil at its frequency: the wire, Knight's self-capacitance against
// Medhurst's table, the network at the terminals (its resonance, rise, resistance and Q), tuning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "helix_reference.h"
#include "rf_coil.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// 20 close-wound turns of 1 mm wire on a 20 mm former, 20 mm long, about 1.9 µH.
RfCoil SmallCoil() { return RfCoil{20, 20, 1, 20, 1.9e-6, 1.88e-6, 1}; }

TEST(RfCoil, WireAlongTheHelix) {
  const RfCoil coil = SmallCoil();
  const RfFigures f = CoilRfFigures(coil);
  ASSERT_TRUE(f.valid);
  const double p = 19.0 / 19;
  const double wireM = 20 * std::sqrt(Pi * 21 * Pi * 21 + p * p) / 1000;
  EXPECT_NEAR(f.wireLengthM, wireM, 1e-12);
  const double area = Pi * 0.25e-6;
  EXPECT_NEAR(f.dcOhm, wireM / 58e6 / area, 1e-12);       // 1/58 ohm mm^2/m
  EXPECT_NEAR(f.massKg, 8890 * wireM * area, 1e-12);       // 8.89 g/cm^3
  // One turn: a ring of the centre diameter.
  const RfFigures ring = CoilRfFigures(RfCoil{20, 1, 1, 1, 5e-8, 4.9e-8, 1});
  ASSERT_TRUE(ring.valid);
  EXPECT_NEAR(ring.wireLengthM, Pi * 21 / 1000, 1e-15);
}

TEST(RfCoil, WireLengthIsTheHelixReferences) {
  struct Row { double D, L, d; std::int32_t W; };
  for (const Row& row : {Row{20, 20, 1, 20}, Row{10, 288, 3, 20}, Row{10, 2, 1, 1}, Row{5, 400, 0.2, 1900}}) {
    const HelixReference h = HelixInductance(row.D, row.L, row.d, row.W);
    const RfFigures f = CoilRfFigures(RfCoil{row.D, row.L, row.d, row.W, h.dcHenry, h.rfHenry, 1});
    EXPECT_NEAR(f.wireLengthM / (h.wireLengthMm / 1000), 1, 1e-15) << row.W;
  }
}

TEST(RfCoil, SelfCapacitanceFollowsMedhurstOnPolystyrene) {
  // Medhurst (Wireless Engineer 24, 1947): pF per cm of diameter against length / diameter, coils on
  // polystyrene rods (relative permittivity about 2.55); Knight's formula within 5 % over the table.
  const double table[][2] = {{50, 5.8}, {20, 2.36}, {10, 1.32}, {5, 0.81}, {2, 0.50},
                             {1, 0.46}, {0.5, 0.50}, {0.2, 0.70}, {0.1, 0.96}};
  for (const auto& row : table) {
    const double picofarad = SelfCapacitance(10, 10 * row[0], 0, 2.55) * 1e12;
    EXPECT_NEAR(picofarad / row[1], 1, 0.05) << "l/D = " << row[0];
  }
  // A free coil has less; a long one tends to 4 e0 l / pi whatever the former.
  EXPECT_LT(SelfCapacitance(10, 10, 0, 1), SelfCapacitance(10, 10, 0, 2.55));
  EXPECT_NEAR(SelfCapacitance(1, 1e4, 0, 1) / (4 * VacuumPermittivity * 10 / Pi), 1, 1e-3);
}

TEST(RfCoil, TheNetworkResonatesAtTheSelfResonance) {
  // The parallel capacitance is the one that resonates the coil's own inductance at the self-resonance:
  // the lossless network's reactance changes sign there, and the lossy one's peak is finite.
  for (const RfCoil& coil : {SmallCoil(), RfCoil{35.3, 314.9, 1.83, 30, 4.2e-6, 4.15e-6, 1},
                             RfCoil{50, 30, 2, 10, 3.6e-6, 3.55e-6, 2.3}, RfCoil{20, 1, 1, 1, 5e-8, 4.9e-8, 1}}) {
    SCOPED_TRACE(coil.W);
    const RfFigures f = CoilRfFigures(coil);
    ASSERT_TRUE(f.valid);
    const CoilOwn own = CoilOwnAt(coil, f.selfResonanceHz);
    const double omega = 2 * Pi * f.selfResonanceHz;
    EXPECT_NEAR(omega * omega * own.henry * f.selfCapacitanceF, 1, 1e-12);
    const CoilNetwork lossless{own.henry, 0, f.selfCapacitanceF};
    EXPECT_GT(AtTerminals(lossless, f.selfResonanceHz * (1 - 1e-6)).reactanceOhm, 0);
    EXPECT_LT(AtTerminals(lossless, f.selfResonanceHz * (1 + 1e-6)).reactanceOhm, 0);
    const TerminalFigures peak = AtTerminals(CoilNetwork{own.henry, own.ohm, f.selfCapacitanceF}, f.selfResonanceHz);
    const double x = omega * own.henry;
    EXPECT_NEAR(peak.resistanceOhm / (x * x / own.ohm), 1, 1e-3);
    // Up to the 1 % and 5 % frequencies the apparent inductance stays within them of the coil's own.
    EXPECT_LT(f.within1PercentHz, f.within5PercentHz);
    EXPECT_LT(f.within5PercentHz, f.selfResonanceHz);
    const struct { double hz, rise; } rises[] = {{f.within1PercentHz, 0.01}, {f.within5PercentHz, 0.05}};
    for (const auto& r : rises) {
      const RfAtFrequency a = CoilAtFrequency(coil, f, r.hz);
      EXPECT_NEAR(a.apparentHenry / a.ownHenry - 1, r.rise, 1e-9);
    }
    const RfAtFrequency below = CoilAtFrequency(coil, f, 0.9 * f.within1PercentHz);
    EXPECT_LT(below.apparentHenry / below.ownHenry - 1, 0.01);
  }
}

TEST(RfCoil, TheFormerLowersBothResonancesByItsCapacitance) {
  const RfCoil free{35.3, 314.9, 1.83, 30, 4.2e-6, 4.15e-6, 1};
  RfCoil onFormer = free;
  onFormer.formerPermittivity = 4;
  const RfFigures f = CoilRfFigures(free);
  const RfFigures g = CoilRfFigures(onFormer);
  const double Dm = 35.3 + 1.83;
  const double p = (314.9 - 1.83) / 29;
  const double rise = SelfCapacitance(Dm, 30 * p, p, 4) / SelfCapacitance(Dm, 30 * p, p, 1);
  EXPECT_NEAR(g.selfResonanceHz / f.selfResonanceHz, 1 / std::sqrt(rise), 1e-12);
  EXPECT_NEAR(g.resonance.groundedHz / f.resonance.groundedHz, 1 / std::sqrt(rise), 1e-12);
}

TEST(RfCoil, OwnInductanceAndResistanceAtAFrequency) {
  const RfCoil coil = SmallCoil();
  // At low frequency the DC inductance and resistance; once the skin effect has set in, towards the RF
  // inductance, the resistance of the skin effect with the proximity effect's added.
  const CoilOwn low = CoilOwnAt(coil, 1);
  const RfFigures f = CoilRfFigures(coil);
  EXPECT_NEAR(low.henry, coil.dcHenry, 1e-9 * coil.dcHenry);
  EXPECT_NEAR(low.ohm / f.dcOhm, 1, 1e-6);
  const CoilOwn mid = CoilOwnAt(coil, 1e6);  // 1 mm wire: radius / skin depth 7.6
  EXPECT_GT(mid.henry, coil.rfHenry);
  EXPECT_LT(mid.henry, coil.rfHenry + 0.3 * (coil.dcHenry - coil.rfHenry));
  const RfAtFrequency r = CoilAtFrequency(coil, f, 7.1e6);
  ASSERT_TRUE(r.belowResonance);
  EXPECT_NEAR(r.skinDepthMm, 0.0248, 0.0002);  // 1 mm copper at 7.1 MHz: skin depth 24.8 µm
  // 1 mm wire at a pitch of 1 mm: the skin effect's R / Rdc about d / (4 delta) + 1/4, the proximity
  // effect's some pi^2 / 2 times that on top.
  EXPECT_GT(r.ownOhm / f.dcOhm, 3 * (1 / (4 * r.skinDepthMm) + 0.25));
  EXPECT_EQ(r.ownHenry, CoilOwnAt(coil, 7.1e6).henry);
  // Q is the terminal reactance over the terminal resistance; both above the coil's own.
  EXPECT_NEAR(r.q, r.reactanceOhm / r.terminalOhm, 1e-12 * r.q);
  EXPECT_NEAR(r.reactanceOhm, 2 * Pi * 7.1e6 * r.apparentHenry, 1e-9 * r.reactanceOhm);
  EXPECT_GT(r.apparentHenry, r.ownHenry);
  EXPECT_GT(r.terminalOhm, r.ownOhm);
  // One turn has no neighbours: the skin effect alone.
  const RfCoil ring{20, 1, 1, 1, 5e-8, 4.9e-8, 1};
  const CoilOwn one = CoilOwnAt(ring, 7.1e6);
  EXPECT_NEAR(one.ohm / CoilRfFigures(ring).dcOhm, 1 / (4 * 0.0248) + 0.25, 0.2);
}

TEST(RfCoil, NearAndAboveResonanceNoFigure) {
  const RfCoil coil = SmallCoil();
  const RfFigures f = CoilRfFigures(coil);
  for (const double hz : {f.selfResonanceHz, 2 * f.selfResonanceHz, 1e15}) {
    const RfAtFrequency r = CoilAtFrequency(coil, f, hz);
    EXPECT_TRUE(r.valid);
    EXPECT_FALSE(r.belowResonance);
    EXPECT_EQ(r.apparentHenry, 0);
    EXPECT_EQ(r.q, 0);
  }
  // Within the resonance's bound below it: flagged, no figure.
  const double bound = f.resonance.freeUncertainty;
  const RfAtFrequency near = CoilAtFrequency(coil, f, f.selfResonanceHz * (1 - bound / 2));
  EXPECT_TRUE(near.belowResonance);
  EXPECT_TRUE(near.nearResonance);
  EXPECT_EQ(near.apparentHenry, 0);
  const RfAtFrequency clear = CoilAtFrequency(coil, f, f.selfResonanceHz * (1 - 2 * bound));
  EXPECT_FALSE(clear.nearResonance);
  EXPECT_GT(clear.apparentHenry, 0);
}

TEST(RfCoil, TuneAndResonateAreInverse) {
  const RfCoil coil = SmallCoil();
  const RfFigures f = CoilRfFigures(coil);
  for (const double hz : {455e3, 7.1e6, 0.5 * f.selfResonanceHz}) {
    const double farad = ResonatingFarad(coil, f, hz);
    ASSERT_GT(farad, 0) << hz;
    EXPECT_NEAR(TunedResonanceHz(coil, f, farad) / hz, 1, 1e-9) << hz;
    // The capacitor cancels the network's reactance there.
    const CoilOwn own = CoilOwnAt(coil, hz);
    const TerminalFigures t = AtTerminals(CoilNetwork{own.henry, own.ohm, f.selfCapacitanceF + farad}, hz);
    EXPECT_LT(std::fabs(t.reactanceOhm), 1e-6 * t.resistanceOhm) << hz;
  }
  // Well below resonance near 1 / (2 pi sqrt(L (C + Cself))), the loss (R / omega L some 0.14 at 1 µF)
  // and the skin effect's loss of inductance moving it by about 1 %.
  const double lumped = 1 / (2 * Pi * std::sqrt(coil.dcHenry * (1e-6 + f.selfCapacitanceF)));
  EXPECT_NEAR(TunedResonanceHz(coil, f, 1e-6) / lumped, 1, 0.02);
  EXPECT_EQ(ResonatingFarad(coil, f, f.selfResonanceHz), 0);
  EXPECT_EQ(ResonatingFarad(coil, f, 2 * f.selfResonanceHz), 0);
}

TEST(RfCoil, NoCoilNoFigures) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RfCoil cases[] = {
      {20, 20, 0, 20, 1e-6, 1e-6, 1},     // no wire
      {20, 20, 1, 0, 1e-6, 1e-6, 1},      // no windings
      {20, 10, 1, 20, 1e-6, 1e-6, 1},     // windings that do not fit
      {20, 20, 1, 20, 0, 0, 1},           // no inductance
      {20, 20, 1, 20, 1e-6, 2e-6, 1},     // more inductance at RF than at DC
      {20, 20, 1, 20, 1e-6, 1e-6, 0.5},   // permittivity below 1
      {nan, 20, 1, 20, 1e-6, 1e-6, 1},
  };
  for (const RfCoil& c : cases) {
    const RfFigures f = CoilRfFigures(c);
    EXPECT_FALSE(f.valid);
    EXPECT_EQ(f.selfResonanceHz, 0);
    EXPECT_FALSE(CoilAtFrequency(c, f, 1e6).valid);
  }
  const RfCoil coil = SmallCoil();
  const RfFigures f = CoilRfFigures(coil);
  for (const double hz : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(CoilAtFrequency(coil, f, hz).valid) << hz;
}

}  // namespace

namespace {

bool AllFinite(const RfFigures& f) {
  for (const double x : {f.wireLengthM, f.dcOhm, f.massKg, f.selfCapacitanceF, f.selfResonanceHz,
                         f.resonance.groundedHz, f.within1PercentHz, f.within5PercentHz})
    if (!std::isfinite(x) || x < 0) return false;
  return true;
}

// The network's reactance may be negative below the resonance where the coil's resistance dwarfs its
// reactance (R^2 C > L: coils of microns); everything else is positive.
bool AllFinite(const RfAtFrequency& a) {
  for (const double x : {a.ownHenry, a.ownOhm, a.terminalOhm, a.skinDepthMm})
    if (!std::isfinite(x) || x < 0) return false;
  return std::isfinite(a.apparentHenry) && std::isfinite(a.reactanceOhm) && std::isfinite(a.q);
}

TEST(RfCoil, ExtremeCoilsGiveFiguresOrNone) {
  int valid = 0;
  for (const double D : {0.0, 1e-6, 20.0, 1e6})
    for (const double d : {1e-6, 1.0, 1e3})
      for (const std::int32_t W : {1, 2, 1000, 2147483647})
        for (const double stretch : {1.0, 5.0}) {
          const double L = W * d * stretch;
          const double henry = 1e-9 * (D + d) * W;  // any positive inductance
          const RfCoil coil{D, L, d, W, henry, 0.99 * henry, 1};
          const RfFigures f = CoilRfFigures(coil);
          SCOPED_TRACE(testing::Message() << D << " " << L << " " << d << " " << W);
          if (!f.valid) continue;
          ++valid;
          EXPECT_TRUE(AllFinite(f));
          EXPECT_GT(f.selfResonanceHz, 0);
          EXPECT_LE(f.within1PercentHz, f.within5PercentHz);
          for (const double hz : {1e-3, 1e3, 1e9, 1e15}) {
            const RfAtFrequency a = CoilAtFrequency(coil, f, hz);
            EXPECT_TRUE(a.valid);
            EXPECT_TRUE(AllFinite(a)) << hz;
            EXPECT_EQ(a.belowResonance, hz < f.selfResonanceHz) << hz;
          }
        }
  EXPECT_GT(valid, 40);
}

}  // namespace
