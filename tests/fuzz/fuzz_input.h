// Turns the fuzzer's bytes into the arguments the engine takes: doubles that lean towards the
// values that break arithmetic (zero, negative, denormal, huge, infinite, NaN) and towards what
// the form fields can hold, counts of every 32-bit kind, and field texts.
// Reading past the end yields zeros, so every byte string is a valid input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzInput {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
};

std::uint8_t TakeByte(FuzzInput& in);           // next byte, 0 past the end
std::uint64_t TakeBits(FuzzInput& in, int n);   // next n bytes (1 to 8) little-endian
double TakeDouble(FuzzInput& in);               // a special value, a field value or raw bits
double TakeFieldValue(FuzzInput& in);           // a value a numeric field can hold: 0 or 1e-9 .. 9999999999
std::int32_t TakeCount(FuzzInput& in);          // a winding count: small, near a limit, or raw bits
std::string TakeFieldText(FuzzInput& in, const char* alphabet, std::size_t maxLength);  // a text over alphabet
std::string TakeBytes(FuzzInput& in, std::size_t maxLength);  // raw bytes as a text

// Values a numeric field reaches: its texts are digits with at most one point, up to 10 characters.
constexpr double FieldMinimum = 1e-9;
constexpr double FieldMaximum = 9999999999.0;
bool IsFieldValue(double x);  // 0, or within FieldMinimum .. FieldMaximum
