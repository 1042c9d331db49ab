// Elementary functions that give the same bits on every platform the program is built for: built
// from + - * / and std::sqrt (which IEEE 754 rounds exactly), exact scaling by powers of two,
// comparisons and whole-number arithmetic, compiled with -ffp-contract=off, so no C library decides
// a last digit. Pure and stateless.
//
// Each bound is the largest error in units in the last place (ulp) of the exact result over the
// whole domain beside it, subnormal results included: 0.5 is correct rounding, so 0.502 means the
// correctly rounded double but where the exact value lies within 0.002 ulp of a midpoint between two.
// Measured against MPFR on 10^7 arguments per function and range; checked everywhere by
// tests/reference/portable_math_test.cpp on the correctly rounded values of
// tests/reference/portable_math_values.csv (mpmath: every binade, both signs and the hard cases).
// The engine calls log on every positive double, exp and asinh on every double, sin on |x| <= pi/2
// and pow on the wire gauges and the current sheet's power sums; the others have no caller yet.
#pragma once

constexpr double PortablePi = 3.14159265358979323846;

double PortableLog(double x);            // ln x, x > 0: 0.501 ulp; -inf at +-0, NaN below 0 and at NaN, inf at inf
double PortableLog1p(double x);          // ln(1 + x), x > -1: 0.501 ulp; -inf at -1, NaN below -1 and at NaN
double PortableExp(double x);            // e^x, every x: 0.501 ulp; 0 below -745.14, inf above 709.78, NaN at NaN
double PortablePow(double x, double y);  // x^y, x >= 0, every y: 0.51 ulp; 1 at y = 0, NaN at x < 0 or NaN, inf at 0^-y
double PortableSin(double x);            // sine, every finite x: 0.502 ulp; NaN at +-inf and NaN
double PortableCos(double x);            // cosine, every finite x: 0.502 ulp; NaN at +-inf and NaN
double PortableAtan(double x);           // arctangent in [-pi/2, pi/2], every x: 0.502 ulp; NaN at NaN
double PortableAtan2(double y, double x);  // angle of (x, y) in [-pi, pi], every x, y: 0.502 ulp; zeros, infinities as C
double PortableAsinh(double x);          // inverse hyperbolic sine, every x: 0.502 ulp; NaN at NaN
double PortableSinh(double x);           // hyperbolic sine, every x: 0.502 ulp; +-inf past +-710.48, NaN at NaN
double PortableCosh(double x);           // hyperbolic cosine, every x: 0.501 ulp; inf past +-710.48, NaN at NaN
