// The decimal texts where the standard library lacks floating-point to_chars and from_chars.
#include "decimal_text.h"

std::string ShortestText(double x) { return ShortestTextOwn(x); }

bool ReadDecimal(const std::string& text, double& value, bool& outOfRange) {
  return ReadDecimalOwn(text, value, outOfRange);
}
