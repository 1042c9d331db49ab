// The winding solvers written as the plain walks they are defined by: one model evaluation per
// grid point, every step in the order of the definition. Slow, and only a yardstick: the fuzzer
// compares the engine's searches with these on inputs where a plain walk stays cheap.
// Each returns false, with the results unset, when it would need more than `budget` evaluations
// or a whole part leaves the signed 32-bit range.
#pragma once
#include <cstdint>

#include "coil_model.h"

// Set by a walk whose final choice between two neighbours, or whose last comparison of a length with
// a bound, was a near tie: rounding may decide it either way.
struct WalkNotes {
  bool nearTie = false;
};

bool PlainWindingsForLength(double D, double L, double d, double target, long budget, std::int32_t& W,
                            double& inductance, WalkNotes& notes);
bool PlainMinimalWindings(double D, double d, double target, long budget, std::int32_t& W, double& length,
                          double& inductance, LimitState& limit);
bool PlainLengthLimits(double D, double d, std::int32_t W, long budget, double& Lmin, double& Lmax,
                       WalkNotes& notes);
bool PlainLengthForWindings(double D, double d, std::int32_t W, double target, double start, long budget,
                            double& length, double& inductance, WalkNotes& notes);
