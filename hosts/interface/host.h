// The host: where the picture goes and where keys come from. Three services make a host — present
// a surface, wait for input, report a quit — plus opening and closing the screen and the text
// console. Each host implements every function below and the build links exactly one:
// host_sdl.cpp (the real window), host_web.cpp (a browser page) or testkit/host_headless.cpp
// (tests and tools).
// A host never reads the drawing state: it is handed the picture to show.
// The key byte buffer and the BIOS flag bytes live in keyboard.cpp; the hosts feed them.
#pragma once
#include <cstdint>
#include <string>

#include "surface.h"

// What one wait for input brought.
enum HostInput : std::uint8_t {
  InputNone = 0,   // nothing (HostPumpInput only)
  InputKeys = 1,   // key bytes arrived in the buffer
  InputFlags = 2,  // the held keys changed (exactly one change)
  InputQuit = 3,   // the user closed the program from outside (window close, SIGTERM, SIGINT)
};

// The calculation whose result a form shows: the form and the values it calculated with, as the
// fields store them (their shown text may be shorter).
struct ShownCalculation {
  enum Form : std::uint8_t { FormNone = 0, FormInductance = 1, FormWindings = 2 } form = FormNone;
  double L = 0;           // mm
  double D = 0;
  double d = 0;
  std::int32_t W = 0;     // FormInductance: the windings as stored (0: close-wound)
  double microhenry = 0;  // FormWindings: the wanted inductance
};

// The result of opening the screen.
struct DisplayOpen {
  int code = 0;    // GrOk, or the GraphCode of the failure
  int width = 0;   // the picture's size in pixels when code is GrOk
  int height = 0;
};

// Implemented by each host.
DisplayOpen HostOpenDisplay();                   // opens the screen the picture is shown on
void HostCloseDisplay();                         // closes it; nothing when none is open
void HostPresent(const Surface& picture);        // shows this picture (palette indices) until the next call;
                                                 // the host keeps what it needs to show it again
HostInput HostWaitInput();                       // blocks until key bytes, a held-key change or a quit
HostInput HostPumpInput();                       // takes what has arrived without blocking; stops after a
                                                 // held-key change or a quit
void HostConsoleWrite(const std::string& text);  // text console output, as given
void HostConsoleClear();                         // clears the text screen
[[noreturn]] void HostExit(int exitCode);        // closes everything and ends the program
// A form has drawn the result of this calculation (FormNone: its result is erased again). A host may
// offer the whole answer beside the picture; the picture itself is not changed by it.
void HostShowCalculation(const ShownCalculation& shown);

// Implemented by keyboard.cpp, called by the hosts.
void KeyboardPush(std::uint8_t byte);            // appends one byte to the key buffer
bool KeyboardSetFlags(std::uint8_t flags, std::uint8_t extended);  // new flag bytes; true if they changed
void KeyboardReset();                            // empty buffer, no keys held
