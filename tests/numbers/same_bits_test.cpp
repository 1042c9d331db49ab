// The reference inductance and the portable functions give these exact doubles on every platform the
// project builds for (this suite also runs under node in the browser build and on Windows): the bits
// were taken on x86-64 Linux and must not move anywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "helix_reference.h"
#include "portable_math.h"

namespace {

TEST(SameBits, HelixReference) {
  struct Row { const char* name; double D, L, d; std::int32_t W; double dc, rf, uncertainty; };
  const Row rows[] = {
      {"screen example", 10, 20, 0.5, 20, 0x1.cc2780cd4b87fp-20, 0x1.c34c9a0d18dbbp-20, 0x1.f92a01a9be472p-33},
      {"wide pitch", 10, 288, 3, 20, 0x1.24abf2709b1d1p-21, 0x1.0d81a45030f5p-21, 0x1.0b1aaa2e549b2p-30},
      {"one ring", 10, 2, 1, 1, 0x1.4461af11df782p-26, 0x1.26bef51b5ebedp-26, 0x1.4f915d2d1127bp-42},
      {"short sheet", 1000, 2e-05, 1e-05, 2, 0x1.815d427d683a6p-15, 0x1.7eba9b9b03cb7p-15, 0x1.941570c2afdecp-34},
      {"many windings", 10, 50000, 0.5, 100000, 0x1.5c808fd4872d1p-6, 0x1.59cd039a0e7cfp-6, 0x1.a2322ad281762p-19},
      {"coincident rings", 1e+300, 3e-300, 1e-300, 3, 0x1.874f5ebade4b8p+979, 0x1.8749535b251d9p+979,
       0x1.9a517d22e8462p+960},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HelixReference h = HelixInductance(row.D, row.L, row.d, row.W);
    EXPECT_EQ(h.dcHenry, row.dc);
    EXPECT_EQ(h.rfHenry, row.rf);
    EXPECT_EQ(h.dcUncertaintyHenry, row.uncertainty);
  }
}

TEST(SameBits, PortableFunctions) {
  struct Row { double x, log, exp, sin, cos, atan, asinh; };  // log of |x|
  const Row rows[] = {
      {0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1, 0x1.1aec7b35a00d4p+0, 0x1.98eaecb8bcb2cp-4, 0x1.fd712f9a817c1p-1,
       0x1.983e282e2cc4dp-4, 0x1.98eb9e7e5fc3ep-4},
      {0x1.8p+0, 0x1.9f323ecbf984cp-2, 0x1.1ed3fe64fc541p+2, 0x1.feb7a9b2c6d8bp-1, 0x1.21bd54fc5f9a7p-4,
       0x1.f730bd281f69bp-1, 0x1.31dc0090b63d8p+0},
      {0x1.8p+1, 0x1.193ea7aad030bp+0, 0x1.415e5bf6fb106p+4, 0x1.210386db6d55bp-3, -0x1.fae04be85e5d2p-1,
       0x1.3fc176b7a856p+0, 0x1.d185b507edc0ep+0},
      {0x1.4p+3, 0x1.26bb1bbb55516p+1, 0x1.5829dcf95056p+14, -0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1,
       0x1.789bd2c160054p+0, 0x1.7fc5c506d2bdbp+1},
      {0x1.9p+6, 0x1.26bb1bbb55516p+2, 0x1.3494a9b171bf5p+144, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1,
       0x1.8f905eb2def22p+0, 0x1.53180a93d3c2ap+2},
      {-0x1.4p+1, 0x1.d5240f0e0e078p-1, 0x1.50385c094f425p-4, -0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1,
       -0x1.30b6d796a4da8p+0, -0x1.a5b0f0be9dcf6p+0},
      {0x1.0624dd2f1a9fcp-10, -0x1.ba18a998fffap+2, 0x1.0041919b7ee34p+0, 0x1.0624da5218a62p-10, 0x1.ffffef390876cp-1,
       0x1.0624d77516e16p-10, 0x1.0624da5218b95p-10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    EXPECT_EQ(PortableLog(row.x < 0 ? -row.x : row.x), row.log);
    EXPECT_EQ(PortableExp(row.x), row.exp);
    EXPECT_EQ(PortableSin(row.x), row.sin);
    EXPECT_EQ(PortableCos(row.x), row.cos);
    EXPECT_EQ(PortableAtan(row.x), row.atan);
    EXPECT_EQ(PortableAsinh(row.x), row.asinh);
  }
  EXPECT_EQ(PortablePow(92, 30.0 / 39), 0x1.033c85bc7e19bp+5);  // the wire gauge 6
}

// Arguments from whole-number arithmetic alone (SplitMix64), the same on every platform.
struct Arguments {
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  std::uint64_t Next() {
    std::uint64_t z = state += 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  double AnyDouble() {  // every bit pattern: both signs, subnormals, infinities, NaN
    const std::uint64_t bits = Next();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }
  double Uniform(double from, double to) { return from + (to - from) * (static_cast<double>(Next() >> 11) * 0x1p-53); }
  double Binades(int from, int to) {  // either sign, the binades 2^from .. 2^to evenly
    const std::uint64_t bits = Next();
    const auto exponent = static_cast<std::uint64_t>(from + static_cast<int>((bits >> 1) % static_cast<std::uint64_t>(to - from + 1)) + 1023);
    const std::uint64_t pattern = (bits & 1) << 63 | exponent << 52 | (Next() >> 12);
    double x = 0;
    std::memcpy(&x, &pattern, sizeof x);
    return x;
  }
};

// FNV-1a over the bits of each result, every NaN as one.
struct Digest {
  std::uint64_t value = 0xcbf29ce484222325u;
  void Add(double x) {
    std::uint64_t bits = 0x7ff8000000000000u;
    if (!std::isnan(x)) std::memcpy(&bits, &x, sizeof bits);
    for (int i = 0; i < 8; ++i) value = (value ^ ((bits >> (8 * i)) & 0xff)) * 0x100000001b3u;
  }
};

// Each function over every double, over the range its reductions split and over every binade near 1,
// one digest a function: a bit that moves anywhere changes it (the table test says where).
TEST(SameBits, PortableFunctionsOverTheirDomains) {
  constexpr int Count = 4000;
  struct Unary {
    const char* name;
    double (*f)(double);
    double from, to;  // the uniform part
    std::uint64_t digest;
  };
  const Unary unary[] = {
      {"log", PortableLog, 0, 4, 0xc23d63b160a1182bu},          {"log1p", PortableLog1p, -1, 3, 0xd5d8d8ed7316cf0du},
      {"exp", PortableExp, -746, 710, 0xa3b7200acbe49e01u},     {"sin", PortableSin, -2e6, 2e6, 0xce2fa74da927e3bcu},
      {"cos", PortableCos, -10, 10, 0xf6f4a9c750537ab3u},       {"atan", PortableAtan, -30, 30, 0x8ae7ee57ab5bd4d0u},
      {"asinh", PortableAsinh, -3, 3, 0x2e44cea0a7f20875u},     {"sinh", PortableSinh, -711, 711, 0xab2bec91509a49ecu},
      {"cosh", PortableCosh, -30, 30, 0x47cd3b1c4f316b4eu},
  };
  for (const Unary& u : unary) {
    Arguments arguments;
    Digest digest;
    for (int i = 0; i < Count; ++i) digest.Add(u.f(arguments.AnyDouble()));
    for (int i = 0; i < Count; ++i) digest.Add(u.f(arguments.Uniform(u.from, u.to)));
    for (int i = 0; i < Count; ++i) digest.Add(u.f(arguments.Binades(-40, 12)));
    EXPECT_EQ(digest.value, u.digest) << u.name << std::hex << ": 0x" << digest.value;
  }
  // One draw a statement: the order in which a call's arguments are taken is the compiler's.
  Arguments arguments;
  Digest pow;
  for (int i = 0; i < Count; ++i) {
    const double x = arguments.AnyDouble();
    pow.Add(PortablePow(x, arguments.AnyDouble()));
  }
  for (int i = 0; i < Count; ++i) {
    const double x = arguments.Uniform(0, 3);
    pow.Add(PortablePow(x, arguments.Uniform(-700, 700) / (x - 1)));  // x near 1 with y large too
  }
  for (int i = 0; i < Count; ++i) {
    const double x = std::fabs(arguments.Binades(-40, 40));
    pow.Add(PortablePow(x, arguments.Binades(-10, 3)));
  }
  EXPECT_EQ(pow.value, 0x3dbb6dadf1639ee3u) << "pow" << std::hex << ": 0x" << pow.value;
  Digest atan2;
  for (int i = 0; i < Count; ++i) {
    const double y = arguments.AnyDouble();
    atan2.Add(PortableAtan2(y, arguments.AnyDouble()));
  }
  for (int i = 0; i < Count; ++i) {
    const double y = arguments.Uniform(-3, 3);
    atan2.Add(PortableAtan2(y, arguments.Uniform(-3, 3)));
  }
  for (int i = 0; i < Count; ++i) {
    const double y = arguments.Binades(-40, 40);
    atan2.Add(PortableAtan2(y, arguments.Binades(-40, 40)));
  }
  EXPECT_EQ(atan2.value, 0xa69adaeb8095cc9bu) << "atan2" << std::hex << ": 0x" << atan2.value;
}

}  // namespace
