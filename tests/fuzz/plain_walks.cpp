#include "plain_walks.h"

#include <cmath>

namespace {

// One evaluation of the model, charged to the walk's budget.
struct Walk {
  double D, d;
  long budget;
  LimitState state = LimitWithin;
  bool Evaluate(double L, std::int32_t W, double& I) {
    if (--budget < 0) return false;
    I = CoilInductance(D, L, d, W, state);
    return true;
  }
};

// The whole part of x, truncated towards zero, when it is a signed 32-bit count.
bool WholePart(double x, std::int32_t& whole) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return false;
  whole = static_cast<std::int32_t>(x);
  return true;
}

// Two closeness differences this near each other may be decided either way by rounding.
bool NearTie(double a, double b) { return std::fabs(a - b) <= 1e-9 * (std::fabs(a) + std::fabs(b)); }

}  // namespace

bool PlainWindingsForLength(double D, double L, double d, double target, long budget, std::int32_t& W,
                            double& inductance, WalkNotes& notes) {
  Walk walk{D, d, budget};
  std::int32_t wMax, wMin;
  double iMax, iMin, I;
  if (!WholePart((L / d) + 1, wMax) || !walk.Evaluate(L, wMax, iMax)) return false;
  while ((walk.state == LimitSpacing || walk.state == LimitNoResult) && wMax > 0) {
    if (!walk.Evaluate(L, --wMax, iMax)) return false;
  }
  if (target >= iMax) {
    W = wMax, inductance = iMax;
    return true;
  }
  if (!WholePart(((0.2 * L) / d) + 2, wMin) || !walk.Evaluate(L, wMin, iMin)) return false;
  while (walk.state != LimitWithin && wMin < wMax) {
    if (!walk.Evaluate(L, ++wMin, iMin)) return false;
  }
  if (target <= iMin) {
    W = wMin, inductance = iMin;
    return true;
  }
  const double estimate = std::round(std::sqrt(((((2.2 * L) / D) + 1) * target) * 1e9 / (2.18 * D)));
  std::int32_t w;
  if (!WholePart(estimate, w)) return false;
  if (w > wMax) w = wMax;
  if (w < wMin) w = wMin;
  if (!walk.Evaluate(L, w, I)) return false;
  if (I > target) {
    while (I > target && w > wMin) {
      if (!walk.Evaluate(L, --w, I)) return false;
    }
    double iUp;
    if (!walk.Evaluate(L, w + 1, iUp)) return false;
    notes.nearTie = notes.nearTie || NearTie(target - I, iUp - target);
    if ((target - I) > (iUp - target)) ++w;
  } else {
    while (I < target && w < wMax) {
      if (!walk.Evaluate(L, ++w, I)) return false;
    }
    double iDown;
    if (!walk.Evaluate(L, w - 1, iDown)) return false;
    notes.nearTie = notes.nearTie || NearTie(target - iDown, I - target);
    if ((target - iDown) < (I - target)) --w;
  }
  if (!walk.Evaluate(L, w, I)) return false;
  W = w, inductance = I;
  return true;
}

bool PlainMinimalWindings(double D, double d, double target, long budget, std::int32_t& W, double& length,
                          double& inductance, LimitState& limit) {
  Walk walk{D, d, budget};
  double len = 0.3 * D, I;
  std::int32_t w;
  if (!WholePart(len / d, w) || !walk.Evaluate(len, w, I)) return false;
  while (I < target) {
    if (w == INT32_MAX) return false;
    ++w;
    len = w * d;
    if (!walk.Evaluate(len, w, I)) return false;
  }
  if (len <= (0.3 * D) + d) {
    while (I > target && walk.state == LimitWithin && w > 1) {
      if (!walk.Evaluate(len, --w, I)) return false;
    }
    if (I < target && !walk.Evaluate(len, ++w, I)) return false;
  }
  W = w, length = len, inductance = I, limit = walk.state;
  return true;
}

bool PlainLengthLimits(double D, double d, std::int32_t W, long budget, double& Lmin, double& Lmax,
                       WalkNotes& notes) {
  Walk walk{D, d, budget};
  const double gaps = static_cast<double>(static_cast<std::int64_t>(W) - 1);
  const double step = d / 2;
  // Grid points are counted from the start, start - k d / 2 and start + k d / 2.
  const double hiStart = W > 1 ? 5 * gaps * d : d + 5, loStart = W > 1 ? gaps * d : d;
  double hi = hiStart, lo = loStart, I;
  if (!walk.Evaluate(hi, W, I)) return false;
  for (long k = 1; walk.state != LimitWithin && hi > step; ++k) {
    hi = hiStart - k * step;
    if (!walk.Evaluate(hi, W, I)) return false;
  }
  if (!walk.Evaluate(lo, W, I)) return false;
  for (long k = 1; walk.state != LimitWithin && lo < hi; ++k) {
    lo = loStart + k * step;
    if (!walk.Evaluate(lo, W, I)) return false;
  }
  notes.nearTie = notes.nearTie || NearTie(hi, step) || NearTie(lo, hi);
  Lmin = lo, Lmax = hi;
  return true;
}

bool PlainLengthForWindings(double D, double d, std::int32_t W, double target, double start, long budget,
                            double& length, double& inductance, WalkNotes& notes) {
  if (W <= 0) {
    length = start, inductance = target;
    return true;
  }
  double lo, hi;
  if (!PlainLengthLimits(D, d, W, budget, lo, hi, notes)) return false;
  Walk walk{D, d, budget};
  double iLo, iHi, I;
  if (!walk.Evaluate(lo, W, iLo) || !walk.Evaluate(hi, W, iHi)) return false;
  if (target >= iLo) {
    length = lo, inductance = iLo;
    return true;
  }
  if (target <= iHi) {
    length = hi, inductance = iHi;
    return true;
  }
  const double step = d / 2;
  double x = start, chosen;
  long k = 0;
  if (!walk.Evaluate(x, W, I)) return false;
  if (I > target) {
    while (I > target && start + (k + 1) * step <= hi) {
      x = start + ++k * step;
      if (!walk.Evaluate(x, W, I)) return false;
    }
    notes.nearTie = notes.nearTie || NearTie(start + (k + 1) * step, hi);
    const double p = start + (k - 1) * step;
    double iP;
    if (!walk.Evaluate(p, W, iP)) return false;
    notes.nearTie = notes.nearTie || NearTie(target - I, iP - target);
    chosen = (target - I) > (iP - target) ? p : x;
  } else {
    while (I < target && start - (k + 1) * step >= lo) {
      x = start - ++k * step;
      if (!walk.Evaluate(x, W, I)) return false;
    }
    notes.nearTie = notes.nearTie || NearTie(start - (k + 1) * step, lo);
    const double n = start - (k - 1) * step;
    double iN;
    if (!walk.Evaluate(n, W, iN)) return false;
    notes.nearTie = notes.nearTie || NearTie(I - target, target - iN);
    chosen = (I - target) > (target - iN) ? n : x;
  }
  if (!walk.Evaluate(chosen, W, I)) return false;
  length = chosen, inductance = I;
  return true;
}
