// The few services a host gives the graphics and keyboard layer. Two hosts implement them and the
// build links exactly one: host_sdl.cpp (the real window) or host_headless.cpp (tests and tools).
// The key byte buffer and the BIOS flag bytes live in keyboard.cpp; the hosts feed them.
#pragma once
#include <cstdint>
#include <string>

// Implemented by each host.
int HostOpenDisplay(int& width, int& height);    // GrOk and the screen size, or the GraphCode of the failure
void HostCloseDisplay();                         // closes the screen; nothing when none is open
void HostWaitInput();                            // presents a changed picture, then blocks until a key byte
                                                 // or a held-key change has arrived (exactly one change)
void HostPumpInput();                            // takes what has arrived without blocking; stops after a held-key
                                                 // change (called only while no such change is unread)
void HostConsoleWrite(const std::string& text);  // text console output, as given
void HostConsoleClear();                         // clears the text screen
[[noreturn]] void HostExit(int exitCode);        // closes everything and ends the program

// Implemented by keyboard.cpp, called by the hosts.
void KeyboardPush(std::uint8_t byte);            // appends one byte to the key buffer
bool KeyboardSetFlags(std::uint8_t flags, std::uint8_t extended);  // new flag bytes; true if they changed
void KeyboardReset();                            // empty buffer, no keys held
