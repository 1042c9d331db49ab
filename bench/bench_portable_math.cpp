// Cost of one call of each portable elementary function, over the arguments the engine gives it (the
// helix reference's sine of half an angle, its exponentials and logarithms, the wire gauge's power) and
// over a wider range; the C library's function beside it for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "portable_math.h"

namespace {

constexpr int Count = 1024;  // arguments per pass, cycled

std::vector<double> Uniform(double from, double to) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> pick(from, to);
  std::vector<double> values(Count);
  for (double& v : values) v = pick(random);
  return values;
}

// Magnitudes spread evenly in their logarithm from `from` to `to`.
std::vector<double> Logarithmic(double from, double to) {
  std::vector<double> values = Uniform(std::log(from), std::log(to));
  for (double& v : values) v = std::exp(v);
  return values;
}

void Unary(benchmark::State& state, double (*F)(double), const std::vector<double>& arguments) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(arguments[i]));
    i = (i + 1) % Count;
  }
}

void Binary(benchmark::State& state, double (*F)(double, double), const std::vector<double>& x,
            const std::vector<double>& y) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(x[i], y[i]));
    i = (i + 1) % Count;
  }
}

double LibrarySin(double x) { return std::sin(x); }
double LibraryExp(double x) { return std::exp(x); }
double LibraryLog(double x) { return std::log(x); }
double LibraryPow(double x, double y) { return std::pow(x, y); }

const std::vector<double> HalfAngles = Uniform(-PortablePi / 2, PortablePi / 2);
const std::vector<double> WideAngles = Uniform(-1e5, 1e5);
const std::vector<double> HugeAngles = Logarithmic(1e6, 1e300);
const std::vector<double> Exponents = Uniform(-30, 30);
const std::vector<double> Positives = Logarithmic(1e-30, 1e30);
const std::vector<double> PowerBases = Logarithmic(1e5, 2e9);
const std::vector<double> PowerExponents = Uniform(-5, -1);

}  // namespace

BENCHMARK_CAPTURE(Unary, sin_half_angle, PortableSin, HalfAngles);
BENCHMARK_CAPTURE(Unary, library_sin_half_angle, LibrarySin, HalfAngles);
BENCHMARK_CAPTURE(Unary, sin_wide, PortableSin, WideAngles);
BENCHMARK_CAPTURE(Unary, sin_huge, PortableSin, HugeAngles);
BENCHMARK_CAPTURE(Unary, cos_half_angle, PortableCos, HalfAngles);
BENCHMARK_CAPTURE(Unary, exp, PortableExp, Exponents);
BENCHMARK_CAPTURE(Unary, library_exp, LibraryExp, Exponents);
BENCHMARK_CAPTURE(Unary, log, PortableLog, Positives);
BENCHMARK_CAPTURE(Unary, library_log, LibraryLog, Positives);
BENCHMARK_CAPTURE(Unary, log1p, PortableLog1p, Positives);
BENCHMARK_CAPTURE(Unary, asinh, PortableAsinh, Exponents);
BENCHMARK_CAPTURE(Unary, atan, PortableAtan, Exponents);
BENCHMARK_CAPTURE(Unary, sinh, PortableSinh, Exponents);
BENCHMARK_CAPTURE(Unary, cosh, PortableCosh, Exponents);
BENCHMARK_CAPTURE(Binary, atan2, PortableAtan2, Exponents, HalfAngles);
BENCHMARK_CAPTURE(Binary, pow_power_sum, PortablePow, PowerBases, PowerExponents);
BENCHMARK_CAPTURE(Binary, library_pow_power_sum, LibraryPow, PowerBases, PowerExponents);
BENCHMARK_CAPTURE(Binary, pow_wide, PortablePow, Positives, Exponents);

BENCHMARK_MAIN();
