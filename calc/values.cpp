#include "values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "double_text.h"
#include "number_text.h"
#include "portable_math.h"
#include "winding_solvers.h"

namespace {

constexpr double AwgBaseMm = 0.127;  // AWG 36
constexpr double AwgRatio = 92;      // AWG 0000 to AWG 36 in 39 steps: diameters 46 : 0.5 (inch thousandths)
constexpr int AwgBaseGauge = 36;
constexpr int AwgSteps = 39;
constexpr int FieldDecimals = 10;    // a field shows a value with ten decimals, then trimmed

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point and at least one digit, then an optional e or E, sign and digits.
bool IsDecimal(const std::string& text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

// A limit as a field shows it: 9999999999, 0.000000001.
std::string FieldText(double limit) { return TrimNumber(FormatFixed(limit, FieldDecimals)); }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool ParseValue(const std::string& text, double& value, std::string& error) {
  const std::string quoted = Quoted(text);
  if (text.empty()) return error = "empty value", false;
  const std::string word = Lower(text[0] == '+' || text[0] == '-' ? text.substr(1) : text);
  if (word == "nan" || word == "inf" || word == "infinity") return error = quoted + " is not a finite number", false;
  if (text[0] == '-' && IsDecimal(text.substr(1))) return error = quoted + " is negative", false;
  if (!IsDecimal(text)) {
    std::string pointed = text;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const bool comma = pointed != text && IsDecimal(pointed);
    return error = quoted + " is not a decimal number" + (comma ? " (the decimal sign is a point)" : ""), false;
  }
  double parsed = 0;
  if (!ReadDouble(text, parsed)) {
    // strtod tells the two ends apart: it gives HUGE_VAL on overflow and at most the smallest double
    // on underflow (no locale is set, so the point is the decimal point).
    const bool small = std::fabs(std::strtod(text.c_str(), nullptr)) < 1;
    return error = quoted + (small ? " is too small for a double (it underflows)" : " overflows a double"), false;
  }
  value = parsed;
  return true;
}

bool CheckFieldRange(const std::string& text, const std::string& given, double value, const std::string& unit,
                     std::string& error) {
  if (value == 0 || (value >= SmallestField && value <= LargestField)) return true;
  const std::string what = Quoted(text) + given;
  if (value > LargestField)
    return error = what + " is above " + FieldText(LargestField) + " " + unit + ", the largest value the model takes",
           false;
  return error = what + " is below " + FieldText(SmallestField) + " " + unit +
                 ", the smallest value above 0 the model takes",
         false;
}

bool ParseWindings(const std::string& text, std::int32_t& count, std::string& error) {
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
  long long parsed = 0;
  if (digits) {
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
    const std::string significant = text.substr(first);
    if (significant.size() <= 10) parsed = significant.empty() ? 0 : std::stoll(significant);
    if (significant.size() <= 10 && parsed <= std::numeric_limits<std::int32_t>::max()) {
      count = static_cast<std::int32_t>(parsed);
      return true;
    }
  }
  error = "the windings " + Quoted(text) + " are not a whole number from 0 to 2147483647";
  return false;
}

bool ParseAwg(const std::string& text, int& gauge, std::string& error) {
  // 00, 000 and 0000, also written n/0, are the gauges above 0.
  for (int zeros = 2; zeros <= 4; ++zeros) {
    if (text == std::string(static_cast<std::size_t>(zeros), '0') || text == std::to_string(zeros) + "/0") {
      gauge = 1 - zeros;
      return true;
    }
  }
  if (text == "1/0") return gauge = 0, true;
  if (!text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), IsDigit) &&
      (text.size() == 1 || text[0] != '0')) {
    gauge = std::stoi(text);
    if (gauge <= AwgThinnest) return true;
  }
  error = "the wire gauge " + Quoted(text) + " is not one of 0000 (4/0), 000, 00, 0 to 40";
  return false;
}

double AwgDiameterMm(int gauge) {
  return AwgBaseMm * PortablePow(AwgRatio, static_cast<double>(AwgBaseGauge - gauge) / AwgSteps);
}

bool ParseFrequency(const std::string& text, double& hz, std::string& error) {
  std::string number = text;
  if (number.ends_with("Hz") || number.ends_with("hz")) number.resize(number.size() - 2);
  double multiplier = 1;
  if (!number.empty()) {
    switch (number.back()) {
      case 'k': case 'K': multiplier = 1e3; break;
      case 'M': multiplier = 1e6; break;
      case 'G': multiplier = 1e9; break;
      case 'T': multiplier = 1e12; break;
      case 'm':
        return error = "the frequency " + Quoted(text) + " has m, which could be milli or mega: write M for MHz",
               false;
      default: break;
    }
    if (multiplier != 1) number.pop_back();
  }
  double value = 0;
  if (!ParseValue(number, value, error))
    return error = "the frequency " + Quoted(text) + ": " + error + " (hertz, with k, M, G or T)", false;
  hz = value * multiplier;
  if (!(hz > 0)) return error = "the frequency " + Quoted(text) + " is not above 0 Hz", false;
  if (!std::isfinite(hz)) return error = "the frequency " + Quoted(text) + " overflows a double", false;
  return true;
}

bool ParsePermittivity(const std::string& text, double& permittivity, std::string& error) {
  if (!ParseValue(text, permittivity, error))
    return error = "the former's permittivity: " + error, false;
  if (!(permittivity >= 1))
    return error = "the former's permittivity " + Quoted(text) + " is below 1 (1 is air)", false;
  return true;
}
