#include "portable_math.h"

#include <array>
#include <cmath>
#include <limits>

#include "exact_arithmetic.h"
#include "portable_math_constants.h"

// The logarithm and the exponential by table-driven reductions to a short series (after P. T. P. Tang,
// "Table-driven implementation of the exponential function in IEEE floating-point arithmetic", ACM
// TOMS 15, 1989, and "... of the logarithm function ...", TOMS 16, 1990), carried in twice the
// precision up to one last rounding; pow, the hyperbolic functions and asinh from their two parts.
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// Beyond it e^-a is below 2^-63 e^a and sinh a, cosh a are e^a / 2; below it the sum or difference
// of e^a and e^-a is taken in twice the precision.
constexpr double ExpOnlyFrom = 22;
constexpr double SinhSeriesLimit = 0.0625;    // sinh by its series below, where e^a - e^-a cancels
constexpr double Log1pSeriesLimit = 0x1p-30;  // log1p by its series below, where 1 + x loses x's digits
constexpr double AsinhLinearBelow = 0x1p-27;  // asinh a rounds to a below
constexpr double AsinhSeriesLimit = 0.0625;   // asinh by its series below
constexpr double AsinhLogAbove = 0x1p28;      // asinh a = ln 2a to 2^-58 above

// binomial(2n, n) / 4^n, exact (the binomial is below 2^53 for the n used)
constexpr double CentralBinomialOver4n(int n) {
  double b = 1;
  for (int i = 1; i <= n; ++i) b = b * (n + i) / i;
  return b / (1ull << (2 * n));
}
// The coefficients of a^(2n+1) in asinh a, n = 1 .. 7.
constexpr std::array<double, 8> AsinhTerms = [] {
  std::array<double, 8> terms{};
  for (int n = 1; n < 8; ++n) terms[n] = (n % 2 == 0 ? 1 : -1) * CentralBinomialOver4n(n) / (2 * n + 1);
  return terms;
}();

// x = m 2^k with m in [sqrt(1/2), sqrt(2)), for finite x > 0; returns m. From the bits: the exponent
// of x / sqrt(1/2) is k, and m keeps the significand of x under the exponent of x / 2^k.
double NearOne(double x, int& k) {
  int subnormalShift = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;  // exact
    subnormalShift = 54;
  }
  constexpr std::uint64_t HalfSqrt2Bits = 0x3fe6a09e667f3bcd;  // sqrt(1/2)
  const std::uint64_t bits = BitsOf(x);
  const auto exponent = static_cast<std::int64_t>(bits - HalfSqrt2Bits) >> 52;
  k = static_cast<int>(exponent) - subnormalShift;
  return FromBits(bits - (static_cast<std::uint64_t>(exponent) << 52));
}

// ln x as high + low, within 2^-69 |ln x|, for finite x > 0 (normal or subnormal).
// x = 2^k m, c = i/128 the nearest to m; ln m = ln c + 2 atanh(s), s = (m - c) / (m + c), |s| < 1/360,
// so that the series past 2s is below 2^-26 and needs no more than double precision.
DoubleDouble LogParts(double x) {
  int k = 0;
  const double m = NearOne(x, k);
  const int i = static_cast<int>(Nearest(m * 128));  // 91 .. 181
  const double c = i / 128.0;
  const double d = m - c;  // exact
  const DoubleDouble sum = TwoSum(m, c);
  const double inverse = 1 / sum.high;
  const double s = d * inverse;
  const DoubleDouble back = TwoProduct(s, sum.high);
  const double sLow = (((d - back.high) - back.low) - s * sum.low) * inverse;  // s + sLow = d / (m + c)
  const double z = s * s;
  const double series = s * z * (2.0 / 3 + z * (2.0 / 5 + z * (2.0 / 7 + z * (2.0 / 9))));
  const double dk = k;
  const double* lnC = LogTable[i - LogTableFirst];
  // Exact sums of a larger (or zero) term and a smaller: |k ln 2| >= ln 2 > |ln c| unless k = 0, and
  // |k ln 2 + ln c| >= ln(129/128) > |2s| unless both are 0.
  const DoubleDouble head = FastTwoSum(dk * Ln2High, lnC[0]);  // dk * Ln2High is exact
  const DoubleDouble total = FastTwoSum(head.high, 2 * s);
  return FastTwoSum(total.high, head.low + total.low + dk * Ln2Low + lnC[1] + 2 * sLow + series);
}

// e^(x + xLow) = 2^k (high + low) within 2^-64 relative, for |x| <= 1000 and |xLow| <= 2^-40 |x|.
// x = (32 q + j) ln2/32 + r, |r| <= ln2/64: e^x = 2^q 2^(j/32) e^r, e^r - 1 by its Taylor series.
struct ExpParts {
  int k = 0;
  DoubleDouble m;  // in [0.98, 2.03)
};
ExpParts ExpReduce(double x, double xLow) {
  const double n = Nearest(x * InverseLn2By32);
  const double high = x - n * Ln2By32High;  // exact
  const DoubleDouble r = TwoSum(high, xLow - n * Ln2By32Low);
  const double r2 = r.high * r.high;
  constexpr double c2 = 1 / Factorial(2), c3 = 1 / Factorial(3), c4 = 1 / Factorial(4);
  constexpr double c5 = 1 / Factorial(5), c6 = 1 / Factorial(6), c7 = 1 / Factorial(7);
  const double p = r2 * (c2 + r.high * (c3 + r.high * (c4 + r.high * (c5 + r.high * (c6 + r.high * c7)))));
  const int ni = static_cast<int>(n);
  const int j = ni & 31;
  const double* t = ExpTable[j];
  const DoubleDouble product = TwoProduct(t[0], r.high);
  const DoubleDouble m = FastTwoSum(t[0], product.high);
  return {(ni - j) / 32, FastTwoSum(m.high, m.low + product.low + t[0] * (r.low + p) + t[1] * (1 + r.high))};
}

// 2^k (high + low) rounded once, the subnormal results too (there in units of 2^-1074).
double Scaled(int k, DoubleDouble m) {
  if (k >= -1021) {
    const double y = m.high + m.low;
    // 2^1024 in two steps; the product rounds to infinity where it overflows.
    return k > 1023 ? y * PowerOfTwo(k - 1) * 2 : y * PowerOfTwo(k);
  }
  const double high = m.high * PowerOfTwo(k + 1074);  // exact: both parts stay normal
  const double low = m.low * PowerOfTwo(k + 1074);
  constexpr double Big = 0x1p52;  // past it a double holds whole numbers only
  if (high >= Big) return (high + low) * 0x1p-52 * 0x1p-1022;  // normal: rounded to a whole number
  const DoubleDouble whole = TwoSum(Big, high);  // whole.high is high rounded to a whole number, plus Big
  const double rest = whole.low + low;
  const double units = whole.high - Big + (rest > 0.5 ? 1 : rest < -0.5 ? -1 : 0);
  return units * 0x1p-52 * 0x1p-1022;  // exact: units * 2^-1074
}

// e^(x + xLow) 2^shift, for |xLow| <= 2^-40 |x|; 0 and infinity where that rounds to them.
double ExpScaled(double x, double xLow, int shift) {
  if (std::isnan(x)) return x;
  if (x > 1000) return Infinity;
  if (x < -1000) return 0;
  const ExpParts e = ExpReduce(x, xLow);
  const int k = e.k + shift;
  if (k > 1024) return Infinity;
  if (k < -1076) return 0;
  return Scaled(k, e.m);
}

// e^a as high + low, for 0 <= a <= ExpOnlyFrom.
DoubleDouble ExpSmall(double a) {
  const ExpParts e = ExpReduce(a, 0);
  const double scale = PowerOfTwo(e.k);
  return {e.m.high * scale, e.m.low * scale};
}

// 1 / v as high + low, for normalised v in [1, 2^32].
DoubleDouble Reciprocal(DoubleDouble v) {
  const double high = 1 / v.high;
  const DoubleDouble back = TwoProduct(high, v.high);
  return {high, (((1 - back.high) - back.low) - high * v.low) / v.high};
}

}  // namespace

double PortableLog(double x) {
  if (std::isnan(x)) return x;
  if (x < 0) return NotANumber;
  if (x == 0) return -Infinity;
  if (x == Infinity) return Infinity;
  return LogParts(x).high;
}

double PortableLog1p(double x) {
  if (std::isnan(x) || x == 0) return x;
  if (x < -1) return NotANumber;
  if (x == -1) return -Infinity;
  if (x == Infinity) return Infinity;
  if (std::fabs(x) < Log1pSeriesLimit) return x - x * x * (0.5 - x / 3);  // x^4/4 is below 2^-90 x
  const DoubleDouble u = TwoSum(1, x);  // 1 + x exactly; its low part below 2^-23 of the result
  const DoubleDouble l = LogParts(u.high);
  return l.high + (l.low + u.low / u.high);
}

double PortableExp(double x) { return ExpScaled(x, 0, 0); }

double PortablePow(double x, double y) {
  if (y == 0) return 1;
  if (std::isnan(x) || std::isnan(y)) return NotANumber;
  if (x < 0) return NotANumber;
  if (x == 0) return y > 0 ? 0 : Infinity;
  if (x == 1) return 1;
  if (std::isinf(x)) return y > 0 ? Infinity : 0;
  // e^(y ln x), ln x and the product carried to twice the precision: for |y ln x| up to 745 the
  // exponent's error stays below 2^-59, so the result keeps a rounding of its own only.
  const DoubleDouble l = LogParts(x);
  // Where the product is past +-1000 its low part may be NaN: ExpScaled reads none there.
  const DoubleDouble product = TwoProduct(y, l.high);
  return ExpScaled(product.high, product.low + y * l.low, 0);
}

double PortableSinh(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  double result = 0;
  if (a < SinhSeriesLimit) {
    // a + a^3/3! + a^5/5! + ..., to a^11/11! (the next term is below 2^-80 a).
    const double z = a * a;
    constexpr double c3 = 1 / Factorial(3), c5 = 1 / Factorial(5), c7 = 1 / Factorial(7);
    constexpr double c9 = 1 / Factorial(9), c11 = 1 / Factorial(11);
    result = a + a * z * (c3 + z * (c5 + z * (c7 + z * (c9 + z * c11))));
  } else if (a > ExpOnlyFrom) {
    result = ExpScaled(a, 0, -1);
  } else {
    const DoubleDouble e = ExpSmall(a);
    const DoubleDouble inverse = Reciprocal(e);
    const DoubleDouble difference = TwoSum(e.high, -inverse.high);
    result = (difference.high + (difference.low + e.low - inverse.low)) / 2;
  }
  return std::copysign(result, x);
}

double PortableCosh(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  if (a > ExpOnlyFrom) return ExpScaled(a, 0, -1);
  const DoubleDouble e = ExpSmall(a);
  const DoubleDouble inverse = Reciprocal(e);
  const DoubleDouble sum = TwoSum(e.high, inverse.high);
  return (sum.high + (sum.low + e.low + inverse.low)) / 2;
}

double PortableAsinh(double x) {
  if (std::isnan(x) || std::isinf(x)) return x;
  const double a = std::fabs(x);
  if (a < AsinhLinearBelow) return x;
  double result = 0;
  if (a < AsinhSeriesLimit) {
    // a - a^3/6 + 3 a^5/40 - ...: the term of a^(2n+1) is (-1)^n binomial(2n, n) / (4^n (2n + 1)), to
    // n = 7 (the next term is below 2^-69 a).
    const double z = a * a;
    double sum = 0;
    for (int n = 7; n >= 1; --n) sum = z * (AsinhTerms[n] + sum);
    result = a + a * sum;
  } else if (a > AsinhLogAbove) {
    // ln(a + sqrt(a^2 + 1)) = ln 2a + 1/(4 a^2) - ..., the rest below 2^-58 of ln 2a.
    const DoubleDouble logA = LogParts(a);
    const DoubleDouble sum = TwoSum(logA.high, Ln2High);
    result = sum.high + (sum.low + logA.low + Ln2Low);
  } else {
    // ln w, w = a + sqrt(1 + a^2) = high (1 + ratio) in twice the precision.
    const DoubleDouble square = TwoProduct(a, a);
    const DoubleDouble onePlus = TwoSum(1, square.high);
    const double root = std::sqrt(onePlus.high);
    const DoubleDouble rootSquare = TwoProduct(root, root);
    // sqrt(1 + a^2) = root + rest / (2 root)
    const double rest = ((onePlus.high - rootSquare.high) - rootSquare.low) + (onePlus.low + square.low);
    const DoubleDouble w = TwoSum(a, root);
    const double ratio = (w.low * (2 * root) + rest) / (2 * root * w.high);
    const DoubleDouble logW = LogParts(w.high);
    result = logW.high + (logW.low + ratio);
  }
  return std::copysign(result, x);
}
