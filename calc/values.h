// Reading the numbers turnwise-calc is given: decimal values, winding counts, wire gauges, inches.
// Every reader either gives its value or says in one line why the text is refused; nothing is guessed.
#pragma once
#include <cstdint>
#include <string>

// Which decimal sign a value may have: the command line and rows separated by semicolons or tabs
// take a point or a comma (0.5 or 0,5, as spreadsheets in German or French write it); rows separated
// by commas only a point, a comma there being a separator or a thousands' one.
enum DecimalSign : std::uint8_t { DecimalPointOrComma = 0, DecimalPointOnly = 1 };

constexpr double MmPerInch = 25.4;
constexpr int AwgThinnest = 40;   // AWG 40, 0.0799 mm
constexpr int AwgThickest = -3;   // AWG 0000 (4/0), 11.68 mm

// text in double quotes for an error line, bytes below 32 and 127 written as \xNN so the line stays one line.
std::string Quoted(const std::string& text);
// A decimal number as on the screens, of any length, with an optional exponent: 20, .5, 12.50, 1e3,
// 2.5E-2, and with DecimalPointOrComma 0,5 or 1,5e3. Refused: empty, a sign, nan, inf, two decimal
// signs, anything else (a comma where only a point is taken is named), and values a double cannot
// hold. One pass checks the form, one conversion gives the value.
bool ParseValue(const std::string& text, DecimalSign sign, double& value, std::string& error);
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
// The frequencies the coil's figures hold at. Up to 100 GHz copper keeps its DC conductivity: its
// electrons' relaxation time, 24 fs at 20 degC by Drude's relation (27 fs at 0 degC in Ashcroft and
// Mermin's Solid State Physics, table 1.3), gives omega tau below 0.02 there, which moves the AC
// resistance by under 1 %; and the skin depth, 0.21 um there, stays five times their mean free path
// (39.9 nm, D. Gall, J. Appl. Phys. 119, 085101, 2016): the classical skin effect of the model.
// Above, the conductivity turns complex and the skin effect anomalous. Below 1 Hz the figures of
// any coil a person winds are its DC ones.
constexpr double LowestFrequencyHz = 1;
constexpr double HighestFrequencyHz = 100e9;
// The former's relative permittivity: Knight's formula carries Medhurst's polystyrene (2.55) to
// other formers through the mean of inside and outside; formers in use reach alumina's 9.8.
constexpr double HighestPermittivity = 10;

// A frequency in hertz, LowestFrequencyHz to HighestFrequencyHz: a decimal number as above, then
// blanks or none, an optional multiplier k, M, G or T and an optional unit Hz, all without regard to
// case: 455k, 7.1M, 7.1MHz, "7.1 mhz", 2.4GHZ, 50. A lowercase m is mega where milli would lie below
// 1 Hz (7.1m, 455mhz); from 1000m on, where both would be taken, it is refused (write M).
bool ParseFrequency(const std::string& text, double& hz, std::string& error);
// A former's relative permittivity, 1 (air, a free coil) to HighestPermittivity.
bool ParsePermittivity(const std::string& text, double& permittivity, std::string& error);
// A capacitance in farad: a decimal number as above with an optional multiplier f, p, n, u (or µ) or m
// and an optional unit F: 100p, 100pF, 4.7n, 1e-10. Refused: zero, a sign, values outside 1 aF to 1 F,
// the rest.
bool ParseCapacitance(const std::string& text, double& farad, std::string& error);
