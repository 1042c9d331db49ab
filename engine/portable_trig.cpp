#include <cmath>
#include <cstdint>
#include <limits>

#include "exact_arithmetic.h"
#include "portable_math.h"
#include "portable_math_constants.h"

// sin and cos: x reduced to r = x - k pi/2 in twice the precision, by pi/2 in four parts (W. J. Cody
// and W. Waite) below 2^20 and by the bits of 2/pi in whole-number arithmetic beyond (M. Payne and
// R. Hanek, "Radian reduction for trigonometric functions", SIGNUM Newsletter 18, 1983); then sin and
// cos of the nearest j/32 from a table and short series for the rest. atan: reduced to |t| < 0.05 by
// the nearest of 15 points whose arctangents are tabled in twice the precision. Every result has
// one last rounding of a value carried in twice the precision.
namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double QuarterPi = 0x1.921fb54442d18p-1;
constexpr double InverseHalfPi = 0x1.45f306dc9c883p-1;  // 2 / pi
constexpr double MediumLimit = 0x1p20;  // below it k < 2^20 and pi/2 in parts reduces exactly
constexpr double LinearBelow = 0x1p-27;  // sin x rounds to x, cos x to 1, below

// The coefficient of r^n in the Taylor series of sin r (n odd) or cos r (n even).
constexpr double Taylor(int n) { return (n / 2 % 2 == 0 ? 1 : -1) / Factorial(n); }

// sin and cos of r + rLow for |r| <= pi/4 (a little more) and |rLow| <= ulp(r): r = j/32 + d with
// |d| <= 1/64, sin(j/32) and cos(j/32) tabled in twice the precision, and
// sin(j/32 + d) = S cos d + C sin d, cos(j/32 + d) = C cos d - S sin d, the series of sin d - d to
// d^7/7! and of cos d - 1 to d^6/6! (the next terms below 2^-63); the products with d exact.
struct KernelParts {
  double sine = 0, cosine = 0;  // S, C as high parts
  DoubleDouble sinD;            // sin(d + rLow) as d and the rest
  double cosDMinus1 = 0;        // cos(d + rLow) - 1
  const double* row = nullptr;
};
KernelParts Kernel(double r, double rLow) {
  const double j = Nearest(r * 32);  // 0 .. 25 for r >= 0
  const double d = r - j / 32;       // exact
  const double z = d * d;
  KernelParts k;
  k.row = SinCosTable[static_cast<int>(j)];
  k.sine = k.row[0];
  k.cosine = k.row[2];
  k.sinD = {d, rLow + d * z * (Taylor(3) + z * (Taylor(5) + z * Taylor(7)))};
  k.cosDMinus1 = z * (Taylor(2) + z * (Taylor(4) + z * Taylor(6))) - d * rLow;  // with (d + rLow)^2 / 2
  return k;
}

// sin(r + rLow) for r >= 0 as above.
double SinKernel(double r, double rLow) {
  const KernelParts k = Kernel(r, rLow);
  const DoubleDouble product = TwoProduct(k.cosine, k.sinD.high);
  const DoubleDouble sum = TwoSum(k.sine, product.high);
  return sum.high + (sum.low + product.low + k.row[1] + k.row[3] * k.sinD.high + k.cosine * k.sinD.low +
                     k.sine * k.cosDMinus1);
}

// cos(r + rLow) for r >= 0 as above.
double CosKernel(double r, double rLow) {
  const KernelParts k = Kernel(r, rLow);
  const DoubleDouble product = TwoProduct(k.sine, k.sinD.high);
  const DoubleDouble difference = TwoSum(k.cosine, -product.high);
  return difference.high + (difference.low - product.low + k.row[3] - k.row[1] * k.sinD.high -
                            k.sine * k.sinD.low + k.cosine * k.cosDMinus1);
}

// The kernels for r of either sign: sin is odd, cos even.
double SignedSin(double r, double rLow) { return r < 0 ? -SinKernel(-r, -rLow) : SinKernel(r, rLow); }
double SignedCos(double r, double rLow) { return r < 0 ? CosKernel(-r, -rLow) : CosKernel(r, rLow); }

// a = k pi/2 + r for finite a >= 0: the quadrant k mod 4 and r + rLow, |r| <= pi/4 (a little more).
struct Reduced {
  int quadrant = 0;
  double r = 0;
  double rLow = 0;
};

// Below 2^20: k times each 33-bit part of pi/2 is exact, the differences taken exactly; the error is
// below 2^-130, where no double comes within 2^-61 of a multiple of pi/2 but 0 (the nearest is
// 6381956970095103 2^797, J.-M. Muller, "Elementary Functions", ch. 11).
Reduced ReduceMedium(double a) {
  const double k = Nearest(a * InverseHalfPi);
  const double first = a - k * HalfPiParts[0];  // exact
  const DoubleDouble second = TwoSum(first, -k * HalfPiParts[1]);
  const DoubleDouble third = TwoSum(second.high, -k * HalfPiParts[2]);
  const DoubleDouble r = TwoSum(third.high, (second.low + third.low) - k * HalfPiParts[3]);
  return {static_cast<int>(k) & 3, r.high, r.low};
}

// From 2^20: a = M 2^E with M < 2^53 whole; a 2/pi mod 4 from M times the 224 bits of 2/pi that
// matter (the earlier ones add multiples of 8, the later less than 2^-136), whole-number arithmetic;
// its fraction to 160 bits, nearest to 0, times pi/2 in twice the precision.
Reduced ReduceLarge(double a) {
  constexpr int WindowWords = 7;
  const std::uint64_t bits = BitsOf(a);
  const std::uint64_t M = (bits & 0xfffffffffffffu) | (std::uint64_t{1} << 52);
  const int E = static_cast<int>(bits >> 52) - 1075;  // a = M 2^E: -32 .. 971
  const int first = E >= 3 ? (E - 3) / 32 : 0;
  const int point = 32 * (first + WindowWords) - E;  // the product's bit for the units of a 2/pi: 190 .. 256
  // The product, least significant word first.
  std::uint32_t p[WindowWords + 2] = {};
  const std::uint64_t halves[2] = {M & 0xffffffffu, M >> 32};
  for (int h = 0; h < 2; ++h) {
    std::uint64_t carry = 0;
    for (int i = 0; i < WindowWords; ++i) {
      const std::uint64_t t = TwoOverPiBits[first + WindowWords - 1 - i] * halves[h] + p[i + h] + carry;
      p[i + h] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    p[WindowWords + h] = static_cast<std::uint32_t>(carry);
  }
  auto bitsFrom = [&](int position) {  // the 32 bits from `position` up
    const int word = position / 32;
    const std::uint64_t pair = p[word] | (word + 1 < WindowWords + 2 ? std::uint64_t{p[word + 1]} << 32 : 0);
    return static_cast<std::uint32_t>(pair >> (position % 32));
  };
  int quadrant = static_cast<int>(bitsFrom(point) & 3);
  std::uint32_t fraction[5];  // most significant word first
  for (int i = 0; i < 5; ++i) fraction[i] = bitsFrom(point - 32 * (i + 1));
  const bool aboveHalf = (fraction[0] >> 31) != 0;
  if (aboveHalf) {  // the nearest k is one up: the fraction becomes 1 - fraction, r negative
    ++quadrant;
    std::uint64_t carry = 1;
    for (int i = 4; i >= 0; --i) {
      const std::uint64_t t = std::uint64_t{static_cast<std::uint32_t>(~fraction[i])} + carry;
      fraction[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }
  DoubleDouble f;
  double weight = 1;
  for (const std::uint32_t word : fraction) {
    weight *= 0x1p-32;
    const DoubleDouble sum = TwoSum(f.high, word * weight);
    f = {sum.high, f.low + sum.low};
  }
  const DoubleDouble product = TwoProduct(f.high, HalfPiHigh);
  const DoubleDouble r = TwoSum(product.high, product.low + (f.high * HalfPiLow + f.low * HalfPiHigh));
  return aboveHalf ? Reduced{quadrant & 3, -r.high, -r.low} : Reduced{quadrant & 3, r.high, r.low};
}

Reduced ReduceHalfPi(double a) { return a < MediumLimit ? ReduceMedium(a) : ReduceLarge(a); }

// atan(a) as high + low within 2^-64 relative, for a >= 0 (infinity too): atan a = atan c + atan t,
// t = (a - c) / (1 + a c) for the nearest tabled c, or pi/2 + atan(-1/a) past the table; the series
// to t^13/13 (the next term is below 2^-64 t).
DoubleDouble AtanParts(double a) {
  if (a > 0x1p60) return {HalfPiHigh, HalfPiLow - 1 / a};
  DoubleDouble centre;
  DoubleDouble t{a, 0};
  if (a > AtanSegments[14].upper) {
    const double high = -1 / a;
    const DoubleDouble back = TwoProduct(high, a);  // -1 and a rounding
    centre = {HalfPiHigh, HalfPiLow};
    t = {high, -((1 + back.high) + back.low) / a};
  } else if (a > AtanFirstUpper) {
    int j = 0;  // the first segment that reaches a
    for (int step = 8; step > 0; step /= 2) {
      if (AtanSegments[j + step - 1].upper < a) j += step;
    }
    const AtanSegment& s = AtanSegments[j];
    const double numerator = a - s.centre;  // exact: a is within a factor 2 of the centre
    const DoubleDouble product = TwoProduct(a, s.centre);
    const DoubleDouble denominator = TwoSum(1, product.high);
    const double denominatorLow = denominator.low + product.low;
    const double high = numerator / denominator.high;
    const DoubleDouble back = TwoProduct(high, denominator.high);
    centre = {s.atanHigh, s.atanLow};
    t = {high, (((numerator - back.high) - back.low) - high * denominatorLow) / denominator.high};
  }
  const double z = t.high * t.high;
  const double series = z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z / 13)))));
  const DoubleDouble sum = TwoSum(centre.high, t.high);
  return FastTwoSum(sum.high, sum.low + centre.low + t.low * (1 - z) + t.high * series);
}

// hi + lo of c - v, for constants c = high + low above v.
DoubleDouble Minus(double high, double low, DoubleDouble v) {
  const DoubleDouble d = TwoSum(high, -v.high);
  return {d.high, d.low + low - v.low};
}

}  // namespace

double PortableSin(double x) {
  if (!std::isfinite(x)) return NotANumber;
  const double a = std::fabs(x);
  if (a < LinearBelow) return x;
  if (a <= QuarterPi) return std::copysign(SinKernel(a, 0), x);
  const Reduced r = ReduceHalfPi(a);
  double result = 0;
  switch (r.quadrant) {
    case 0: result = SignedSin(r.r, r.rLow); break;
    case 1: result = SignedCos(r.r, r.rLow); break;
    case 2: result = -SignedSin(r.r, r.rLow); break;
    default: result = -SignedCos(r.r, r.rLow); break;
  }
  return x < 0 ? -result : result;
}

double PortableCos(double x) {
  if (!std::isfinite(x)) return NotANumber;
  const double a = std::fabs(x);
  if (a < LinearBelow) return 1;
  if (a <= QuarterPi) return CosKernel(a, 0);
  const Reduced r = ReduceHalfPi(a);
  switch (r.quadrant) {
    case 0: return SignedCos(r.r, r.rLow);
    case 1: return -SignedSin(r.r, r.rLow);
    case 2: return -SignedCos(r.r, r.rLow);
    default: return SignedSin(r.r, r.rLow);
  }
}

double PortableAtan(double x) {
  if (std::isnan(x)) return x;
  return std::copysign(AtanParts(std::fabs(x)).high, x);
}

double PortableAtan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return NotANumber;
  const bool yNegative = std::signbit(y);
  const double pi = yNegative ? -PortablePi : PortablePi;
  if (y == 0) return std::signbit(x) ? pi : y;
  if (x == 0) return yNegative ? -HalfPiHigh : HalfPiHigh;
  if (std::isinf(x)) {
    if (std::isinf(y)) return (x > 0 ? QuarterPi : 3 * QuarterPi) * (yNegative ? -1 : 1);
    return x > 0 ? (yNegative ? -0.0 : 0.0) : pi;
  }
  if (std::isinf(y)) return yNegative ? -HalfPiHigh : HalfPiHigh;
  const double ay = std::fabs(y);
  const double ax = std::fabs(x);
  const bool steep = ay > ax;
  double num = steep ? ax : ay;
  double den = steep ? ay : ax;
  const double q = num / den;  // in (0, 1]
  DoubleDouble angle{q, 0};    // atan q, to q^3/3 < 2^-120 q below 2^-60
  if (q >= 0x1p-60) {
    // The quotient's remainder, exact once both are scaled into the middle of the range.
    if (den > 0x1p500) num *= 0x1p-600, den *= 0x1p-600;
    if (den < 0x1p-500) num *= 0x1p600, den *= 0x1p600;
    const DoubleDouble back = TwoProduct(q, den);
    const double qLow = ((num - back.high) - back.low) / den;
    angle = AtanParts(q);
    angle.low += qLow / (1 + q * q);
  }
  if (steep) angle = Minus(HalfPiHigh, HalfPiLow, angle);
  if (x < 0) angle = Minus(PiHigh, PiLow, angle);
  const double result = angle.high + angle.low;
  return yNegative ? -result : result;
}
