// The decimal texts by the standard library's floating-point to_chars and from_chars.
#include <charconv>

#include "decimal_text.h"

std::string ShortestText(double x) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

bool ReadDecimal(const std::string& text, double& value, bool& outOfRange) {
  outOfRange = false;
  if (!IsDecimalNumber(text)) return false;
  double read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  outOfRange = error == std::errc::result_out_of_range;
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = read;
  return true;
}
