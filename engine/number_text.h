// Texts of numbers as the screen shows and the fields read them.
// Byte strings in code page 437 (230 is the micro sign). Pure; nothing fails: a text that is no number reads as 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Code page 437 byte of the micro sign.
constexpr char MicroSign = '\xE6';
// Characters a value field holds.
constexpr std::size_t FieldCharacters = 10;

// x in fixed point with exactly `decimals` decimals (clamped to 0 .. 100), halves away from zero, at most 11 significant digits;
// the exact value of the double is rounded, never an exponent form. "nan", "inf" and "-inf" for values that are no number.
std::string FormatFixed(double x, int decimals);
// Leading blanks removed; with a point, trailing zeros and then a trailing point removed.
std::string TrimNumber(const std::string& text);
// Inductance in henry as at most three significant digits; prefix receives ' ', 'm', MicroSign, 'n', or from 1000 H
// 'k', 'M', 'G', 'T', 'P', 'E', 'Z', 'Y', 'R', 'Q'. Rounded up to 1000 of a prefix reads "1" of the next; from 1000 Q
// the integer part shows three significant digits and zeros. Non-finite values read "nan", "inf", "-inf" with ' '.
std::string FormatInductance(double henry, char& prefix);
// Length in mm with one decimal, untrimmed.
std::string FormatLength(double mm);
// A field's text of digits and at most one point, up to 10 characters, as the nearest double; anything else,
// the empty text and "." read as 0.
double ParseNumber(const std::string& text);
// A stored value as a field of FieldCharacters shows and offers it: ten decimals, trimmed;
// a fraction of nine decimals loses its leading 0 (".123456789"), anything longer is cut. For every value
// ParseNumber gives, ParseNumber reads this text back as the same value.
std::string TidyFieldText(double value);
// A text of decimal digits as a count; empty, any other byte or above 2147483647 reads as 0.
std::int32_t ParseCount(const std::string& text);
