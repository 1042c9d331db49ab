// The coil at its frequency gives these exact doubles on every platform the project builds for (this
// suite also runs under node in the browser build and on Windows): the bits were taken on x86-64
// Linux and must not move anywhere.
#include <gtest/gtest.h>

#include <cstdint>

#include "rf_bessel.h"
#include "rf_coil.h"

namespace {

TEST(SameBits, CoilAtItsFrequency) {
  struct Row {
    const char* name;
    RfCoil coil;
    double hz;
    double wire, dc, capacitance, resonance, grounded, within1, within5;
    double apparent, own, terminal, q;
  };
  const Row rows[] = {
      {"small coil at 7.1 MHz", {20, 20, 1, 20, 5.7e-06, 5.65e-06, 1}, 7.1e+06,
       0x1.51d2a5dd0efc2p+0, 0x1.daa023f1cfd09p-6, 0x1.2104aadcf5a5fp-41, 0x1.646e634fdea0ep+26, 0x1.197b85bbe752cp+26, 0x1.1ba911a390e19p+23, 0x1.3714108865312p+24,
       0x1.7db3fe1af3c9fp-18, 0x1.b4552695e002ap+0, 0x1.b96b31b4c4a38p+0, 0x1.264f0c3e08d5p+7},
      {"long thin coil at 455 kHz", {5, 400, 0.2, 1900, 0.0009, 0.00089, 1}, 455000,
       0x1.f0aa0961f00a9p+4, 0x1.1093090745e2ep+4, 0x1.1eb08948c3635p-42, 0x1.41e9a3dc0fdeep+23, 0x1.65df6117910f4p+22, 0x1.fef9b45d1028ap+19, 0x1.185cf0b7d6a4bp+21,
       0x1.d8afaa965b3cap-11, 0x1.a9317a6ac915bp+4, 0x1.aaca535e3cb78p+4, 0x1.828251099592ep+6},
      {"on a former at 14 MHz", {50, 30, 2, 10, 3.6e-06, 3.55e-06, 2.3}, 1.4e+07,
       0x1.a248de843a324p+0, 0x1.25d5d8c1cb951p-7, 0x1.57fce5c54d97cp-39, 0x1.9c2b07fe25992p+25, 0x1.5448db79a48c2p+25, 0x1.4802b43b72cbbp+22, 0x1.67b81ea60b13dp+23,
       0x1.ff099f1b14fcbp-19, 0x1.89d894036e9fcp-1, 0x1.c49c21e173a8cp-1, 0x1.7ae02f99ffba7p+8},
      {"one ring at 100 MHz", {20, 1, 1, 1, 5e-08, 4.9e-08, 1}, 1e+08,
       0x1.0e3a2bfcb82a8p-4, 0x1.7ba825da49de8p-10, 0x1.240c8a676c442p-43, 0x1.dbf679d56fe4bp+30, 0x1.13f262badeb4ep+30, 0x1.7ad4cb6585bebp+27, 0x1.9f6d0aa4e0c96p+28,
       0x1.a63193c8ad715p-25, 0x1.c3cdc424310b9p-5, 0x1.c614a3764f5dp-5, 0x1.1690fe573faf1p+9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RfFigures f = CoilRfFigures(row.coil);
    EXPECT_EQ(f.wireLengthM, row.wire);
    EXPECT_EQ(f.dcOhm, row.dc);
    EXPECT_EQ(f.selfCapacitanceF, row.capacitance);
    EXPECT_EQ(f.selfResonanceHz, row.resonance);
    EXPECT_EQ(f.resonance.groundedHz, row.grounded);
    EXPECT_EQ(f.within1PercentHz, row.within1);
    EXPECT_EQ(f.within5PercentHz, row.within5);
    const RfAtFrequency a = CoilAtFrequency(row.coil, f, row.hz);
    EXPECT_EQ(a.apparentHenry, row.apparent);
    EXPECT_EQ(a.ownOhm, row.own);
    EXPECT_EQ(a.terminalOhm, row.terminal);
    EXPECT_EQ(a.q, row.q);
  }
}

TEST(SameBits, RfBesselFunctions) {
  struct Wire { double q, re, im, transverse; };
  for (const Wire& w : {Wire{0.3, 0x1.0002c3c3d156ep+0, 0x1.70a1d97360cd7p-7, 0x1.095bf66e109c6p-11},
                        Wire{7, 0x1.5f20d8429949ep+1, 0x1.39c3fdcedc08dp+1, 0x1.1bffd9619ec3ep+2},
                        Wire{23, 0x1.0c66352ef13fdp+3, 0x1.0404df99bbea8p+3, 0x1.f84edaff476a9p+3},
                        Wire{60, 0x1.5772542c64c44p+4, 0x1.5360038043eb3p+4, 0x1.4f664402383b9p+5}}) {
    SCOPED_TRACE(w.q);
    const Complex z = RoundWireImpedanceRatio(w.q);
    EXPECT_EQ(z.re, w.re);
    EXPECT_EQ(z.im, w.im);
    EXPECT_EQ(TransverseFieldLoss(w.q), w.transverse);
  }
  struct Sheath { double x, ratio; };
  for (const Sheath& s : {Sheath{0.001, 0x1.c18490892ac0ap+3}, Sheath{0.7, 0x1.e79c032b71163p+0},
                          Sheath{12, 0x1.00e5ffba24e92p+0}, Sheath{45, 0x1.00103198e79ffp+0}})
    EXPECT_EQ(SheathHelixBesselRatio(s.x), s.ratio) << s.x;
}

}  // namespace
