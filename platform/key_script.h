// Keys as the PC delivers them, and key scripts: typed sessions for the headless host.
// A script is text: characters as typed (UTF-8, converted to code page 437), named keys in braces
// ({Enter} {Esc} {Backspace} {Tab} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
// {F1}..{F12}), {Alt} (pressed and released alone), {Alt+x} (letter x struck while Alt is held),
// {AltDown} {AltUp}, and {{ }} for literal braces. A leading & inside braces ({&AltDown}) types that
// key in the same wait as the one before it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Key bytes of the PC keyboard; an extended key is ExtendedKey followed by its scan code.
enum KeyByte : std::uint8_t {
  ExtendedKey = 0, KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyEsc = 27,
};
enum ScanCode : std::uint8_t {
  ScanF1 = 59,  // F1 to F10 are 59 to 68
  ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
  ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83,
  ScanF11 = 133, ScanF12 = 134,
};
constexpr std::uint8_t FlagAlt = 0x08;    // Alt bit of the flag byte 0040:0017
constexpr std::uint8_t CtrlLetterBase = 1;  // Ctrl+A gives 1, ..., Ctrl+Z 26

// Scan code of a letter struck with Alt (Q=16 .. P=25, A=30 .. L=38, Z=44 .. M=50), either case; 0 if none.
std::uint8_t AltLetterScanCode(char letter);
// Code page 437 byte of a Unicode code point; -1 when the code page has none.
int Cp437FromCodePoint(char32_t codePoint);
// Converts UTF-8 text to code page 437 bytes, dropping characters the code page lacks and bad sequences.
std::vector<std::uint8_t> Cp437FromUtf8(const std::string& text);

// One step of a script: bytes into the key buffer, or Alt going down or up.
struct KeyEvent {
  enum Kind : std::uint8_t { Bytes, AltDown, AltUp } kind = Bytes;
  std::vector<std::uint8_t> bytes;
  bool sameWait = false;  // typed in the same wait as the event before it
};

// Parses a key script; false with error text on a malformed one.
bool ParseKeyScript(const std::string& script, std::vector<KeyEvent>& events, std::string& error);
