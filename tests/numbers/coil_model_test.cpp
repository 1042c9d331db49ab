// The inductance model against worked coils and the edges of its formula.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

#include "coil_model.h"

namespace {

// An inductance to ten significant digits, the precision the reference values are known to.
std::string TenDigits(double henry) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9e", henry);
  return text;
}

struct CoilCase {
  const char* name;
  double D, L, d;
  std::int32_t W;
  double henry;  // to ten significant digits
  LimitState limit;
};

void CheckCoils(const CoilCase* begin, const CoilCase* end) {
  for (const CoilCase* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->name);
    LimitState limit = LimitWithin;
    const double henry = CoilInductance(row->D, row->L, row->d, row->W, limit);
    EXPECT_EQ(TenDigits(henry), TenDigits(row->henry));
    EXPECT_EQ(limit, row->limit);
  }
}

TEST(CoilInductance, WorkedExamples) {
  const CoilCase rows[] = {
      {"spaced, within both limits", 10, 20, 0.5, 20, 1.787073921e-6, LimitWithin},
      {"close-wound", 10, 10, 1, 10, 8.124285714e-7, LimitWithin},
      {"close-wound, large", 30, 40, 1, 40, 2.820235616e-5, LimitWithin},
      {"short for its diameter", 20, 5, 0.5, 5, 7.534087171e-7, LimitLength},
      {"gap of ten diameters", 10, 100, 1, 10, 2.390384615e-7, LimitSpacing},
      {"single winding, L = 2d", 10, 2, 1, 1, 1.558333333e-8, LimitLength},
      {"single winding, L = 1.5d", 10, 1.5, 1, 1, 0, LimitNoResult},
      {"41 windings do not fit", 10, 20, 0.5, 41, 0, LimitNoResult},
  };
  CheckCoils(std::begin(rows), std::end(rows));
}

TEST(CoilInductance, EdgesOfTheModel) {
  const CoilCase rows[] = {
      {"D = 0: wire without a former", 0, 10, 1, 10, 6.480769231e-9, LimitWithin},
      {"W = 0", 10, 20, 0.5, 0, 0, LimitNoResult},
      {"W negative", 10, 20, 0.5, -5, 0, LimitNoResult},
      {"W = INT32_MIN", 10, 20, 0.5, std::numeric_limits<std::int32_t>::min(), 0, LimitNoResult},
      {"d = 0", 10, 20, 0, 20, 0, LimitNoResult},
      {"L = d", 10, 1, 1, 1, 0, LimitNoResult},
      {"L < d", 10, 0.5, 1, 1, 0, LimitNoResult},
      {"D + d = 0", -1, 10, 1, 10, 0, LimitNoResult},
      {"D + d < 0", -2, 10, 1, 10, 0, LimitNoResult},
      {"D negative, D + d > 0", -0.5, 10, 1, 10, 6.847290640e-10, LimitWithin},
      {"touching, one winding too many", 10, 10, 1, 11, 0, LimitNoResult},
      // The four rows of the spacing correction; the pieces join, the state tells q = 4 from above.
      {"q = 2: K = 2.4", 10, 4, 1, 2, 6.523e-8, LimitWithin},
      {"q = 3: K = 4.8", 10, 5, 1, 2, 6.384888889e-8, LimitWithin},
      {"q = 4: K = 6.3, within", 10, 6, 1, 2, 6.182e-8, LimitWithin},
      {"q just above 4", 10, 6.000001, 1, 2, 6.181999702e-8, LimitSpacing},
      // (L + d) / (D + d) = 6 / 20, exactly 0.3 once rounded; q = 3 as well.
      {"ratio exactly 0.3", 19, 5, 1, 2, 1.403111111e-7, LimitWithin},
      {"ratio just below 0.3", 19.000001, 5, 1, 2, 1.4031112e-7, LimitLength},
      {"both limits broken: spacing wins", 20, 5, 0.5, 2, 1.599053947e-7, LimitSpacing},
  };
  CheckCoils(std::begin(rows), std::end(rows));
}

// Touching windings typed with decimal fractions: (W - 1) x d rounds a hair above L - d,
// and the coil still counts as close-wound (the values are those of a = 0, K = -4 in exact arithmetic).
TEST(CoilInductance, TouchingWindingsWithDecimalFractions) {
  const CoilCase rows[] = {
      {"d = 0.1, W = 30, L = 3", 10, 3, 0.1, 30, 1.202343714e-5, LimitWithin},
      {"d = 0.1, W = 31, L = 3", 10, 3, 0.1, 31, 0, LimitNoResult},
      {"100 mm of 0.2 mm wire, W = 500", 10, 100, 0.2, 500, 2.447470822e-4, LimitWithin},
      {"100 mm of 0.2 mm wire, W = 501", 10, 100, 0.2, 501, 0, LimitNoResult},
  };
  CheckCoils(std::begin(rows), std::end(rows));
}

// The fit test the forms share with the model: touching windings pass, one more does not.
TEST(WindingsFit, AgreesWithTheModel) {
  struct Row { double L, d; std::int32_t W; bool fits; };
  const Row rows[] = {{10, 1, 10, true}, {10, 1, 11, false}, {0.3, 0.1, 3, true}, {0.3, 0.1, 4, false},
                      {3, 0.1, 30, true}, {3, 0.1, 31, false}, {100, 0.2, 500, true}, {1.5, 1, 1, true},
                      {0.5, 1, 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.L << " / " << row.d << ", W = " << row.W);
    EXPECT_EQ(WindingsFit(row.L, row.d, row.W), row.fits);
    if (row.W >= 2) {
      LimitState limit = LimitWithin;
      CoilInductance(10, row.L, row.d, row.W, limit);
      EXPECT_EQ(limit != LimitNoResult, row.fits);
    }
  }
}

// Inputs no form can pass still give a value and a code, never a fault.
TEST(CoilInductance, NonFiniteInputsGiveNoResult) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double rows[][3] = {{nan, 10, 1}, {10, nan, 1}, {10, 10, nan}};
  for (const auto& row : rows) {
    LimitState limit = LimitWithin;
    EXPECT_EQ(CoilInductance(row[0], row[1], row[2], 5, limit), 0);
    EXPECT_EQ(limit, LimitNoResult);
  }
}

}  // namespace
