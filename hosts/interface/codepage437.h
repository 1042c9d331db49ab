// Code page 437, the character set of the screen font and the keyboard bytes, beside UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

int Cp437FromCodePoint(char32_t codePoint);     // the byte of a code point below 128 or of codes 128-255; -1 if none
// Reads one UTF-8 character at pos and advances pos; false on a malformed sequence.
bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& codePoint);
// UTF-8 text as code page 437 bytes, dropping characters the code page lacks and bad sequences.
std::vector<std::uint8_t> Cp437FromUtf8(const std::string& text);
std::string Cp437ToUtf8(const std::string& text);  // µ as µ, 219 as █, the rest as code page 437
