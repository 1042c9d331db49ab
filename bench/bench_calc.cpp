// Cost of one turnwise-calc calculation in the engine (Calculate, no text written) on the coils the
// Python package's benchmark uses (bench/python_bench.py: the same sequence), with the model alone,
// the RF figures without the reference, and everything: what the package adds is the difference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "calculation.h"

namespace {

constexpr int CoilCount = 10000;

// Coil i of the sequence: fractions of i times four irrational steps (python_bench.py's coils).
std::vector<CoilValues> SequenceCoils() {
  const double steps[] = {0.6180339887498949, 0.7548776662466927, 0.5698402909980532, 0.4655712318767680};
  std::vector<CoilValues> coils;
  for (int i = 0; i < CoilCount; ++i) {
    double u[4];
    for (int k = 0; k < 4; ++k) u[k] = std::fmod(i * steps[k], 1.0);
    CoilValues v;
    v.L = 10 + 90 * u[0];
    v.D = 5 + 45 * u[1];
    v.d = 0.2 + 1.8 * u[2];
    v.W = 1 + static_cast<std::int32_t>(100 * u[3]);
    coils.push_back(v);
  }
  return coils;
}

void BM_Calculate(benchmark::State& state) {
  static const std::vector<CoilValues> coils = SequenceCoils();
  const CalcParts parts{state.range(0) != 0, state.range(1) != 0};
  const RfOptions rf{1, 7.1e6};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Calculate(CommandInductance, coils[i], rf, parts));
    i = (i + 1) % coils.size();
  }
}
BENCHMARK(BM_Calculate)->ArgNames({"reference", "rf"})->Args({0, 0})->Args({0, 1})->Args({1, 1});

}  // namespace
BENCHMARK_MAIN();
