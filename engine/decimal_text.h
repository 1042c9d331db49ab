// Decimal texts of doubles in the general forms of std::to_chars and std::from_chars, for
// turnwise-calc's numbers: the shortest text that reads back as the same double, and the nearest
// double of a decimal number of any length. The build links the standard library's where it has them
// (decimal_text_library.cpp), else our own (decimal_text_fallback.cpp: emscripten's library has
// neither); our own are always built, so that they are tested against the library wherever it has them.
#pragma once
#include <string>

// The shortest text that reads back as x, as std::to_chars(first, last, x) writes it: the fewest
// significant digits (the nearest of them), in fixed or scientific form, whichever is shorter, fixed
// on a tie: 0.5, 20, 1e-09, 1.787073921e-06, 1e+21, -0; inf, -inf and nan for what is no number.
std::string ShortestText(double x);
// Reads a decimal number (digits with at most one point, at least one digit, then optionally e or E,
// a sign and digits) as the nearest double, as std::from_chars does. false for any other text;
// outOfRange true (and false returned) when the number overflows a double or underflows to 0.
bool ReadDecimal(const std::string& text, double& value, bool& outOfRange);
bool IsDecimalNumber(const std::string& text);  // the form ReadDecimal reads

// The same without the library's conversions.
std::string ShortestTextOwn(double x);
bool ReadDecimalOwn(const std::string& text, double& value, bool& outOfRange);
