// The portable elementary functions against their correctly rounded values over each one's whole
// domain (tests/reference/portable_math_values.csv, written by tools/portable_math_values.py with
// mpmath), in units in the last place of the exact value; and their values at zeros, infinities,
// NaN and the edges of their ranges, as engine/portable_math.h states them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "portable_math.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double FromBits(const std::string& hex) {
  const std::uint64_t bits = std::strtoull(hex.c_str(), nullptr, 16);
  double x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

struct Row {
  std::string function;
  double x = 0, y = 0;
  double value = 0;     // the correctly rounded result
  double residual = 0;  // exact - value, in ulp of the exact value
};

std::vector<Row> ReadValues() {
  std::ifstream file(PORTABLE_MATH_VALUES);
  std::vector<Row> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("function,", 0) == 0) continue;
    std::istringstream fields(line);
    std::string function, x, y, value, residual;
    std::getline(fields, function, ',');
    std::getline(fields, x, ',');
    std::getline(fields, y, ',');
    std::getline(fields, value, ',');
    std::getline(fields, residual, ',');
    rows.push_back({function, FromBits(x), y.empty() ? 0 : FromBits(y), FromBits(value), std::strtod(residual.c_str(), nullptr)});
  }
  return rows;
}

// |computed - exact| in ulp of the exact value, exact = value + residual ulp.
double UlpError(double computed, const Row& row) {
  if (std::isinf(row.value)) return computed == row.value ? 0 : Inf;
  if (!std::isfinite(computed)) return Inf;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(row.value), &exponent);
  double ulp = row.value == 0 ? 0x1p-1074 : std::ldexp(1, std::max(exponent - 53, -1074));
  // An exact value just below a power of two rounds up to it from the binade below.
  const bool below = (row.residual < 0) == (row.value > 0);
  if (fraction == 0.5 && below && std::fabs(row.value) > 0x1p-1022) ulp /= 2;
  return std::fabs((computed - row.value) / ulp - row.residual);
}

double Evaluate(const Row& row) {
  const std::string& f = row.function;
  if (f == "log") return PortableLog(row.x);
  if (f == "log1p") return PortableLog1p(row.x);
  if (f == "exp") return PortableExp(row.x);
  if (f == "pow") return PortablePow(row.x, row.y);
  if (f == "sin") return PortableSin(row.x);
  if (f == "cos") return PortableCos(row.x);
  if (f == "atan") return PortableAtan(row.x);
  if (f == "atan2") return PortableAtan2(row.x, row.y);
  if (f == "asinh") return PortableAsinh(row.x);
  if (f == "sinh") return PortableSinh(row.x);
  if (f == "cosh") return PortableCosh(row.x);
  ADD_FAILURE() << "no function " << f;
  return NaN;
}

TEST(PortableMath, WithinItsBoundOverItsWholeDomain) {
  // The bounds of engine/portable_math.h, in ulp.
  const std::map<std::string, double> bounds = {
      {"log", 0.501},  {"log1p", 0.501}, {"exp", 0.501},   {"pow", 0.51},   {"sin", 0.502}, {"cos", 0.502},
      {"atan", 0.502}, {"atan2", 0.502}, {"asinh", 0.502}, {"sinh", 0.502}, {"cosh", 0.501}};
  struct Worst {
    double ulp = 0;
    const Row* at = nullptr;
    int rows = 0;
  };
  std::map<std::string, Worst> worst;
  const std::vector<Row> rows = ReadValues();
  for (const Row& row : rows) {
    Worst& w = worst[row.function];
    ++w.rows;
    const double ulp = UlpError(Evaluate(row), row);
    if (!(ulp <= w.ulp)) w = {ulp, &row, w.rows};
  }
  for (const auto& [function, bound] : bounds) {
    SCOPED_TRACE(function);
    const Worst& w = worst[function];
    ASSERT_GT(w.rows, 0) << "no values of " << function << " in " << PORTABLE_MATH_VALUES;
    EXPECT_LE(w.ulp, bound) << "at x = " << std::hexfloat << w.at->x << ", y = " << w.at->y << ": "
                            << Evaluate(*w.at) << " for " << w.at->value << " + " << std::defaultfloat
                            << w.at->residual << " ulp";
  }
}

// Results beside the domains, and the edges, exactly (signs of zeros included).
TEST(PortableMath, ZerosInfinitiesAndNaN) {
  struct Case {
    const char* what;
    double result, expected;
  };
  const double halfPi = 0x1.921fb54442d18p+0;
  const Case cases[] = {
      {"log 0", PortableLog(0), -Inf},           {"log -0", PortableLog(-0.0), -Inf},
      {"log -1", PortableLog(-1), NaN},          {"log inf", PortableLog(Inf), Inf},
      {"log 1", PortableLog(1), 0},              {"log NaN", PortableLog(NaN), NaN},
      {"log1p -1", PortableLog1p(-1), -Inf},     {"log1p -2", PortableLog1p(-2), NaN},
      {"log1p -0", PortableLog1p(-0.0), -0.0},   {"log1p inf", PortableLog1p(Inf), Inf},
      {"exp 0", PortableExp(0), 1},              {"exp -inf", PortableExp(-Inf), 0},
      {"exp inf", PortableExp(Inf), Inf},        {"exp 1000", PortableExp(1000), Inf},
      {"exp -1000", PortableExp(-1000), 0},      {"exp NaN", PortableExp(NaN), NaN},
      {"pow 2^10", PortablePow(2, 10), 1024},    {"pow 0^2", PortablePow(0, 2), 0},
      {"pow 0^-1", PortablePow(0, -1), Inf},     {"pow 7^0", PortablePow(7, 0), 1},
      {"pow NaN^0", PortablePow(NaN, 0), 1},     {"pow (-1)^2", PortablePow(-1, 2), NaN},
      {"pow inf^2", PortablePow(Inf, 2), Inf},   {"pow inf^-2", PortablePow(Inf, -2), 0},
      {"pow 2^inf", PortablePow(2, Inf), Inf},   {"pow 0.5^inf", PortablePow(0.5, Inf), 0},
      {"pow 2^-inf", PortablePow(2, -Inf), 0},   {"pow 1^NaN", PortablePow(1, NaN), NaN},
      {"pow 10^400", PortablePow(10, 400), Inf}, {"pow 10^-400", PortablePow(10, -400), 0},
      {"sin 0", PortableSin(0), 0},              {"sin -0", PortableSin(-0.0), -0.0},
      {"sin inf", PortableSin(Inf), NaN},        {"sin NaN", PortableSin(NaN), NaN},
      {"cos -0", PortableCos(-0.0), 1},          {"cos -inf", PortableCos(-Inf), NaN},
      {"atan inf", PortableAtan(Inf), halfPi},   {"atan -inf", PortableAtan(-Inf), -halfPi},
      {"atan -0", PortableAtan(-0.0), -0.0},     {"atan NaN", PortableAtan(NaN), NaN},
      {"asinh -0", PortableAsinh(-0.0), -0.0},   {"asinh -inf", PortableAsinh(-Inf), -Inf},
      {"sinh -0", PortableSinh(-0.0), -0.0},     {"sinh -inf", PortableSinh(-Inf), -Inf},
      {"sinh 711", PortableSinh(711), Inf},      {"sinh -711", PortableSinh(-711), -Inf},
      {"cosh 0", PortableCosh(0), 1},            {"cosh -inf", PortableCosh(-Inf), Inf},
      {"cosh -711", PortableCosh(-711), Inf},    {"cosh NaN", PortableCosh(NaN), NaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(c.result)) << c.result;
    } else {
      EXPECT_EQ(c.result, c.expected);
      EXPECT_EQ(std::signbit(c.result), std::signbit(c.expected));
    }
  }
}

// atan2 where y or x is a zero or an infinity, as C defines it.
TEST(PortableMath, Atan2AtZerosAndInfinities) {
  const double pi = 0x1.921fb54442d18p+1, halfPi = pi / 2, quarterPi = pi / 4, threeQuarterPi = 0x1.2d97c7f3321d2p+1;
  struct Case {
    double y, x, expected;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0},    {-0.0, 0.0, -0.0},         {0.0, -0.0, pi},          {-0.0, -0.0, -pi},
      {0.0, 3, 0.0},      {-0.0, 3, -0.0},           {0.0, -3, pi},            {-0.0, -3, -pi},
      {3, 0.0, halfPi},   {3, -0.0, halfPi},         {-3, 0.0, -halfPi},       {-3, -0.0, -halfPi},
      {3, Inf, 0.0},      {-3, Inf, -0.0},           {3, -Inf, pi},            {-3, -Inf, -pi},
      {Inf, 3, halfPi},   {Inf, -3, halfPi},         {-Inf, 3, -halfPi},       {-Inf, -3, -halfPi},
      {Inf, Inf, quarterPi}, {-Inf, Inf, -quarterPi}, {Inf, -Inf, threeQuarterPi}, {-Inf, -Inf, -threeQuarterPi},
      {1e-300, 1e300, 0.0}, {-1e-300, -1e300, -pi},   {1e300, 1e-300, halfPi},  {5e-324, -1, pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "atan2(" << c.y << ", " << c.x << ")");
    const double result = PortableAtan2(c.y, c.x);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected));
  }
  EXPECT_TRUE(std::isnan(PortableAtan2(NaN, 1)));
  EXPECT_TRUE(std::isnan(PortableAtan2(1, NaN)));
}

}  // namespace
