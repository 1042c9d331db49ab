// Texts of numbers as the screen shows and the fields read them.
// Byte strings in code page 437 (230 is the micro sign). Pure; nothing fails: a text that is no number reads as 0.
#pragma once
#include <cstdint>
#include <string>

// Code page 437 byte of the micro sign.
constexpr char MicroSign = '\xE6';

// x in fixed point with exactly `decimals` decimals, halves away from zero, at most 11 significant digits.
std::string FormatFixed(double x, int decimals);
// Leading blanks removed; with a point, trailing zeros and then a trailing point removed.
std::string TrimNumber(const std::string& text);
// Inductance in henry as at most three significant digits; prefix receives ' ', 'm', MicroSign, 'n', or above 1000 H 'k', 'M', 'G', ...
std::string FormatInductance(double henry, char& prefix);
// Length in mm with one decimal, untrimmed.
std::string FormatLength(double mm);
// A field's text of digits and at most one point as the nearest double; empty or "." read as 0.
double ParseNumber(const std::string& text);
// A field's text of digits as a count; empty or above 2147483647 reads as 0.
std::int32_t ParseCount(const std::string& text);
