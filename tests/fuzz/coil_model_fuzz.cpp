// CoilInductance on arbitrary dimensions and counts: no input may reach undefined behaviour, the
// code and the value must agree, the model must be pure, and inputs a form can pass must give a
// finite inductance.
#include <cmath>
#include <cstdint>

#include "coil_model.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  const double D = TakeDouble(in), L = TakeDouble(in), d = TakeDouble(in);
  const std::int32_t W = TakeCount(in);

  LimitState limit, again;
  const double henry = CoilInductance(D, L, d, W, limit);
  const double repeat = CoilInductance(D, L, d, W, again);
  const char* fmt = "D=%.17g L=%.17g d=%.17g W=%d -> %.17g H, state %d";
  FUZZ_CHECK(limit <= LimitNoResult, fmt, D, L, d, W, henry, limit);
  FUZZ_CHECK(again == limit && (repeat == henry || (std::isnan(repeat) && std::isnan(henry))), fmt, D, L, d, W,
             henry, limit);
  if (limit == LimitNoResult) FUZZ_CHECK(henry == 0, fmt, D, L, d, W, henry, limit);
  // Dimensions that describe no coil never pass as one.
  if (!(d > 0) || W <= 0 || !(L > d) || !(D + d > 0)) FUZZ_CHECK(limit == LimitNoResult, fmt, D, L, d, W, henry, limit);
  if (IsFieldValue(D) && IsFieldValue(L) && IsFieldValue(d) && W >= 0)
    FUZZ_CHECK(std::isfinite(henry), fmt, D, L, d, W, henry, limit);
  return 0;
}
