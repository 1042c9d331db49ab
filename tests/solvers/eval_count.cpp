#include "eval_count.h"

#include "coil_model.h"

namespace {
std::uint64_t calls = 0;
}

// The mangled name of CoilInductance(double, double, double, int32_t, LimitState&).
extern "C" double __real__Z14CoilInductancedddiR10LimitState(double D, double L, double d, std::int32_t W,
                                                               LimitState& limit);

extern "C" double __wrap__Z14CoilInductancedddiR10LimitState(double D, double L, double d, std::int32_t W,
                                                               LimitState& limit) {
  ++calls;
  return __real__Z14CoilInductancedddiR10LimitState(D, L, d, W, limit);
}

std::uint64_t ModelCalls() { return calls; }
