// The PC keyboard as a byte stream: a character byte, or 0 followed by a scan code.
#pragma once
#include <cstdint>

bool KeyPressed();                      // true while a key byte is waiting
std::uint8_t ReadKey();                 // waits for and takes one byte
std::uint8_t KeyboardFlags();           // BIOS flag byte 0040:0017 (bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt)
std::uint8_t KeyboardFlagsExtended();   // BIOS flag byte 0040:0018 (bit 4 Scroll, 5 Num, 6 Caps, 7 Insert held)
void WaitForInput();                    // shows the picture, then blocks until a key or a held-key change arrives
