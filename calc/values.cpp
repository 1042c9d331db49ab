#include "values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "number_text.h"
#include "portable_math.h"
#include "quantity_text.h"
#include "winding_solvers.h"

namespace {

constexpr double AwgBaseMm = 0.127;  // AWG 36
constexpr double AwgRatio = 92;      // AWG 0000 to AWG 36 in 39 steps: diameters 46 : 0.5 (inch thousandths)
constexpr int AwgBaseGauge = 36;
constexpr int AwgSteps = 39;
constexpr int FieldDecimals = 10;    // a field shows a value with ten decimals, then trimmed

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What one pass over a decimal number found.
struct DecimalScan {
  bool valid = false;          // digits with at most one point or comma and at least one digit, then an
                               // optional e or E, sign and digits
  bool comma = false;          // the decimal sign is a comma
  std::string number;          // the text with a point for its decimal sign, as from_chars reads it
  long long leadingPower = 0;  // power of ten of the first digit that is not 0, the exponent included
};

DecimalScan ScanDecimal(const std::string& text) {
  constexpr long long ExponentCap = 1000000000;  // far beyond any double; keeps the sum from overflowing
  DecimalScan scan;
  scan.number = text;
  std::size_t i = 0;
  std::size_t digits = 0;
  long long wholeDigits = 0;  // digits before the decimal sign from the first that is not 0
  long long firstFraction = 0;  // place after the sign of the first digit that is not 0 there, 0 for none
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) wholeDigits += wholeDigits != 0 || text[i] != '0';
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    scan.comma = text[i] == ',';
    scan.number[i] = '.';
    for (long long place = 1; ++i < text.size() && IsDigit(text[i]); ++place, ++digits)
      if (firstFraction == 0 && text[i] != '0') firstFraction = place;
  }
  if (digits == 0) return scan;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    const bool negative = ++i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), ExponentCap);
    if (i == start) return scan;
    if (negative) exponent = -exponent;
  }
  scan.valid = i == text.size();
  scan.leadingPower = (wholeDigits != 0 ? wholeDigits - 1 : -firstFraction) + exponent;
  return scan;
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

bool ParseValue(const std::string& text, DecimalSign sign, double& value, std::string& error) {
  if (text.empty()) return error = "empty value", false;
  const bool signed_ = text[0] == '+' || text[0] == '-';
  const DecimalScan scan = ScanDecimal(signed_ ? text.substr(1) : text);
  if (!scan.valid || signed_) {
    const std::string word = Lower(signed_ ? text.substr(1) : text);
    if (word == "nan" || word == "inf" || word == "infinity") return error = Quoted(text) + " is not a finite number", false;
    if (scan.valid && text[0] == '-') return error = Quoted(text) + " is negative", false;
    return error = Quoted(text) + " is not a decimal number", false;
  }
  if (scan.comma && sign == DecimalPointOnly)
    return error = Quoted(text) + " is not a decimal number (rows separated by commas take a decimal point)", false;
  double parsed = 0;
  const char* end = scan.number.data() + scan.number.size();
  const auto [stop, ec] = std::from_chars(scan.number.data(), end, parsed);
  if (ec == std::errc::result_out_of_range) {
    const bool small = scan.leadingPower < 0;
    return error = Quoted(text) + (small ? " is too small for a double (it underflows)" : " overflows a double"), false;
  }
  if (ec != std::errc() || stop != end) return error = Quoted(text) + " is not a decimal number", false;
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
  const std::string what = "the frequency " + Quoted(text);
  std::string number = text;
  if (Lower(number).ends_with("hz")) number.resize(number.size() - 2);
  double multiplier = 1;
  bool lowercaseM = false;
  if (!number.empty()) {
    switch (std::tolower(static_cast<unsigned char>(number.back()))) {
      case 'k': multiplier = 1e3; break;
      case 'm':
        multiplier = 1e6;
        lowercaseM = number.back() == 'm';
        break;
      case 'g': multiplier = 1e9; break;
      case 't': multiplier = 1e12; break;
      default: break;
    }
    if (multiplier != 1) number.pop_back();
  }
  if (number.size() != text.size())  // blanks may stand between the number and its unit
    while (!number.empty() && number.back() == ' ') number.pop_back();
  double value = 0;
  if (!ParseValue(number, DecimalPointOrComma, value, error))
    return error = what + ": " + error + " (hertz, with k, M, G or T in either case)", false;
  if (lowercaseM && !(value * 1e-3 < LowestFrequencyHz))  // as milli it would be in range too
    return error = what + " has m, which could be milli or mega, both in range: write M for MHz", false;
  hz = value * multiplier;
  if (hz < LowestFrequencyHz)
    return error = what + " is below " + GivenText(LowestFrequencyHz, "Hz") + ", the lowest frequency taken", false;
  if (!(hz <= HighestFrequencyHz))
    return error = what + " is above " + GivenText(HighestFrequencyHz, "Hz") +
                   ", the highest the model of copper holds to",
           false;
  return true;
}

bool ParsePermittivity(const std::string& text, double& permittivity, std::string& error) {
  if (!ParseValue(text, DecimalPointOrComma, permittivity, error))
    return error = "the former's permittivity: " + error, false;
  if (!(permittivity >= 1))
    return error = "the former's permittivity " + Quoted(text) + " is below 1 (1 is air)", false;
  if (permittivity > HighestPermittivity)
    return error = "the former's permittivity " + Quoted(text) + " is above " + FieldText(HighestPermittivity) +
                   ", the highest the self-capacitance's formula is carried to (alumina is 9.8)",
           false;
  return true;
}

// A capacitor across a coil: from an attofarad (a fraction of any coil's own) to a farad.
constexpr double SmallestCapacitance = 1e-18;
constexpr double LargestCapacitance = 1;

bool ParseCapacitance(const std::string& text, double& farad, std::string& error) {
  std::string number = text;
  if (number.ends_with("F")) number.pop_back();
  double multiplier = 1;
  const std::string micro = "\xC2\xB5";
  if (number.ends_with(micro)) {
    multiplier = 1e-6;
    number.resize(number.size() - micro.size());
  } else if (!number.empty()) {
    switch (number.back()) {
      case 'f': multiplier = 1e-15; break;
      case 'p': multiplier = 1e-12; break;
      case 'n': multiplier = 1e-9; break;
      case 'u': multiplier = 1e-6; break;
      case 'm': multiplier = 1e-3; break;
      default: break;
    }
    if (multiplier != 1) number.pop_back();
  }
  double value = 0;
  if (!ParseValue(number, DecimalPointOrComma, value, error))
    return error = "the capacitance " + Quoted(text) + ": " + error + " (farad, with f, p, n, u or m)", false;
  farad = value * multiplier;
  if (!(farad > 0)) return error = "the capacitance " + Quoted(text) + " is not above 0 F", false;
  if (!(farad >= SmallestCapacitance && farad <= LargestCapacitance))
    return error = "the capacitance " + Quoted(text) + " lies outside 1 aF to 1 F", false;
  return true;
}
