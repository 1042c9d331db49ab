// The texts of physical quantities in turnwise-calc's text output: a few significant digits with
// the SI prefix that keeps the number from 1 to below 1000, from quecto to quetta, and never an
// exponent, whatever the value (the JSON and CSV carry the full numbers). Every value is rounded to
// its digits first and its decimals and prefix chosen after: 9.9996 with four digits is 10.00 and
// 999.96 nH is 1.000 uH.
#pragma once
#include <string>

// x >= 0 with `digits` significant digits (1 to 10) and its prefix, then `unit`: 1.803µH, 289.4nH,
// 37.73 MHz with a space " ". 0 reads "0"; below 0.0001 quecto, "<0.0001q"; from 1000 quetta on, the
// whole number of quetta. A negative x reads as its magnitude after a minus sign.
std::string SiText(double x, int digits, const std::string& space, const std::string& unit);
// x with `digits` significant digits in fixed point, for 0.001 <= |x| < 1e9 (1.330, 37.73, 1568,
// 0.6480; whole numbers keep every digit); outside that range the SI text with no unit.
std::string SignificantText(double x, int digits);
// A value as given by the user (a frequency, say) with up to ten significant digits and its prefix
// from the unit up, trailing zeros dropped: 7.1 MHz, 455 kHz.
std::string GivenText(double x, const std::string& unit);
