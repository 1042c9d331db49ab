// Cost of one model evaluation and of the texts every result line needs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "coil_model.h"
#include "number_text.h"

namespace {

// The solvers' inner loop: one coil per call, the count varying so nothing folds away.
void BM_CoilInductance(benchmark::State& state) {
  double D = 10;
  double L = 20;
  double d = 0.5;
  std::int32_t W = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(D);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(d);
    LimitState limit = LimitWithin;
    benchmark::DoNotOptimize(CoilInductance(D, L, d, W, limit));
    benchmark::DoNotOptimize(limit);
    W = W % 40 + 1;
  }
}
BENCHMARK(BM_CoilInductance);

void BM_FormatInductance(benchmark::State& state) {
  double henry = 1.787073921e-6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(henry);
    char prefix = ' ';
    benchmark::DoNotOptimize(FormatInductance(henry, prefix));
    benchmark::DoNotOptimize(prefix);
  }
}
BENCHMARK(BM_FormatInductance);

// A field's value shown back with ten decimals.
void BM_FormatFixed(benchmark::State& state) {
  double x = 1234567.891234;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(FormatFixed(x, 10));
  }
}
BENCHMARK(BM_FormatFixed);

// The slowest case: the exact expansion of a tiny value runs to over a thousand digits.
void BM_FormatFixedTiny(benchmark::State& state) {
  double x = 5e-324;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(FormatFixed(x, 10));
  }
}
BENCHMARK(BM_FormatFixedTiny);

}  // namespace

BENCHMARK_MAIN();
