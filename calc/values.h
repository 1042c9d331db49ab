// Reading the numbers turnwise-calc is given: decimal values, winding counts, wire gauges, inches.
// Every reader either gives its value or says in one line why the text is refused; nothing is guessed.
#pragma once
#include <cstdint>
#include <string>

constexpr double MmPerInch = 25.4;
constexpr int AwgThinnest = 40;   // AWG 40, 0.0799 mm
constexpr int AwgThickest = -3;   // AWG 0000 (4/0), 11.68 mm

// text in double quotes for an error line, bytes below 32 and 127 written as \xNN so the line stays one line.
std::string Quoted(const std::string& text);
// A decimal number as on the screens, of any length, with an optional exponent: 20, .5, 12.50, 1e3,
// 2.5E-2. Refused: empty, a sign, nan, inf, anything else (a decimal comma is named), and values a
// double cannot hold.
bool ParseValue(const std::string& text, double& value, std::string& error);
// Whether a value (mm or µH) lies in the range the model's searches are exact on: 0, or .000000001 to
// 9999999999, what a field holds. false with one line naming the limit; text is the value as given,
// given what it was given in when that is not unit (" inches").
bool CheckFieldRange(const std::string& text, const std::string& given, double value, const std::string& unit,
                     std::string& error);
// A winding count: decimal digits only, 0 to 2147483647.
bool ParseWindings(const std::string& text, std::int32_t& count, std::string& error);
// An American wire gauge: 0 to 40, or 00, 000, 0000 (also written 2/0, 3/0, 4/0); gauge receives
// -1, -2, -3 for those.
bool ParseAwg(const std::string& text, int& gauge, std::string& error);
// Diameter in mm of the gauge: 0.127 mm x 92^((36 - gauge) / 39), the ASTM B258 definition.
double AwgDiameterMm(int gauge);
// A frequency in hertz: a decimal number as above with an optional multiplier k (or K), M, G or T and
// an optional unit Hz: 455k, 7.1M, 7.1MHz, 2.4G, 50. Refused: zero, a sign, m (milli or mega?), the rest.
bool ParseFrequency(const std::string& text, double& hz, std::string& error);
// A former's relative permittivity: a decimal number of 1 or more (1 is air, a free coil).
bool ParsePermittivity(const std::string& text, double& permittivity, std::string& error);
// A capacitance in farad: a decimal number as above with an optional multiplier f, p, n, u (or µ) or m
// and an optional unit F: 100p, 100pF, 4.7n, 1e-10. Refused: zero, a sign, values outside 1 aF to 1 F,
// the rest.
bool ParseCapacitance(const std::string& text, double& farad, std::string& error);
