// Doubles to and from the texts turnwise-calc writes and reads: through the standard library's
// floating-point to_chars and from_chars where it has them, else through printf and strtod (the
// browser build's library lacks them).
#pragma once
#include <string>

// The shortest text that reads back as x (finite), in fixed or exponent form, whichever is
// shorter (fixed on a tie), as std::to_chars writes it: 20, 0.5, 1e-06, 1.7870739207569485e-06.
// Without to_chars: the fewest significant digits that read back as x, the nearer of two, printf's
// rounding or, on a binary power, the decimal on the far side of x; the same text as to_chars where
// strtod rounds decimals of up to 17 digits correctly, as C asks of it (glibc and musl do).
std::string ShortestText(double x);
// A decimal text (digits, an optional point and exponent, checked before) as the nearest double;
// false when it lies beyond the largest double or rounds to 0 from a value that is not 0.
bool ReadDouble(const std::string& text, double& value);
// The same through printf and strtod, built everywhere so that they are tested against the library.
std::string ShortestTextOwn(double x);
bool ReadDoubleOwn(const std::string& text, double& value);
