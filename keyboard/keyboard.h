// The PC keyboard as a byte stream: a character byte, or 0 followed by a scan code.
#pragma once
#include <cstdint>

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

// Thrown by a wait when the host reports the window closed from outside; the program's run catches
// it and ends as after a confirmed quit.
struct QuitRequest {};

bool KeyPressed();                      // true while a key byte is waiting
std::uint8_t ReadKey();                 // waits for and takes one byte
std::uint8_t KeyboardFlags();           // BIOS flag byte 0040:0017 (bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt)
std::uint8_t KeyboardFlagsExtended();   // BIOS flag byte 0040:0018 (bit 4 Scroll, 5 Num, 6 Caps, 7 Insert held)
void WaitForInput();                    // blocks until a key or a change of the flag bytes arrives
void SetBeforeWait(void (*hook)());     // called before every blocking wait (the program shows its picture there)

// Scan code of a letter struck with Alt (Q=16 .. P=25, A=30 .. L=38, Z=44 .. M=50), either case; 0 if none.
std::uint8_t AltLetterScanCode(char letter);
