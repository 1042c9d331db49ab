// The exact operations the portable functions are built from: sums and products as their rounded
// value plus the exact rounding error (arithmetic in twice the precision), the nearest whole number,
// scaling by powers of two through the bits of a double, the factorials of the series' coefficients.
// Sums are exact for finite arguments whose result does not overflow; products also need |a|, |b|
// below 2^996 and a product of at least 2^-969 (its error must not fall below the subnormals).
#pragma once

#include <cstdint>
#include <cstring>

struct DoubleDouble {
  double high = 0;
  double low = 0;  // at most half an ulp of high where the value is normalised
};

// a + b exactly (Knuth's two-sum).
inline DoubleDouble TwoSum(double a, double b) {
  const double sum = a + b;
  const double bVirtual = sum - a;
  return {sum, (a - (sum - bVirtual)) + (b - bVirtual)};
}

// a + b exactly where |a| >= |b| or a = 0 (Dekker's fast two-sum): normalises a high and a low part.
inline DoubleDouble FastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

// a * b exactly (Dekker's product, by Veltkamp's splitting into 26-bit halves).
inline DoubleDouble TwoProduct(double a, double b) {
  constexpr double Splitter = 134217729.0;  // 2^27 + 1
  const double high = a * b;
  const double ca = Splitter * a;
  const double aHigh = ca - (ca - a);
  const double aLow = a - aHigh;
  const double cb = Splitter * b;
  const double bHigh = cb - (cb - b);
  const double bLow = b - bHigh;
  return {high, ((aHigh * bHigh - high) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
}

// The whole number nearest to x (ties to even) for |x| < 2^51, by the rounding of a sum past which
// doubles are whole (IEEE 754's round to nearest, the only mode the program runs in).
inline double Nearest(double x) {
  constexpr double Shift = 0x1.8p52;
  return (x + Shift) - Shift;
}

inline std::uint64_t BitsOf(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

inline double FromBits(std::uint64_t bits) {
  double x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// n!, exact for n <= 22.
constexpr double Factorial(int n) { return n <= 1 ? 1 : n * Factorial(n - 1); }

// 2^k for -1022 <= k <= 1023 (a multiplication by it is exact where the product is representable).
inline double PowerOfTwo(int k) { return FromBits(static_cast<std::uint64_t>(k + 1023) << 52); }
