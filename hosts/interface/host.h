// The host: where the picture goes and where keys come from. Three services make a host — show a
// picture, wait for input, report a quit — plus setting up the process, opening and closing the
// screen and the text console. Each host implements every function below and the build links
// exactly one: hosts/sdl (the desktop window), hosts/web (a browser page), hosts/win32 (the Windows
// window) or testkit/host_headless.cpp (tests and tools).
// A host never reads the drawing state: it is handed the picture to show, with its text (screen_picture.h).
// The key byte buffer and the BIOS flag bytes live in keyboard.cpp, behind one queue that the hosts
// feed with what each event of their window system brought (KeyInput); the queue hands it on to
// the program a change at a time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen_picture.h"

// What one wait for input brought.
enum HostInput : std::uint8_t {
  InputNone = 0,   // nothing (HostPumpInput only)
  InputKeys = 1,   // events came: what they brought is in the keyboard's queue (maybe nothing)
  InputQuit = 2,   // the user closed the window
};

// What one event of the window system brings the program, in this order: the end of a lone Alt
// (lone_alt.h), the held keys after the event, the key bytes it typed.
struct KeyInput {
  bool loneAlt = false;             // Alt shows down (with the held keys as they were), then up
  std::uint8_t flags = 0;           // held keys as 0040:0017; the desktop hosts show Alt only as loneAlt
  std::uint8_t extended = 0;        // held keys as 0040:0018
  std::vector<std::uint8_t> bytes;  // PC key bytes, maybe none
};

// How opening the screen went; graphics reports each failure with a start-up code of its own.
enum DisplayCode : std::uint8_t {
  DisplayOk = 0,
  DisplayNotFound = 1,           // no display to show the picture on
  DisplayNoMemory = 2,           // not enough memory for the picture
  DisplayFailed = 3,             // a display, but what shows the picture on it could not be made
  DisplayTooFewDescriptors = 4,  // the process cannot open the file descriptors that reach the display
};

struct DisplayOpen {
  DisplayCode code = DisplayNotFound;
  int width = 0;   // the picture's size in pixels when code is DisplayOk
  int height = 0;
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

// Implemented by each host.
void HostStartProcess();                         // what the process needs before anything else runs;
                                                 // main calls it first
DisplayOpen HostOpenDisplay();                   // opens the screen the picture is shown on
void HostCloseDisplay();                         // closes it; nothing when none is open
void HostPresent(const ScreenPicture& picture);  // shows this picture until the next call; the host
                                                 // keeps what it needs to show it again
HostInput HostWaitInput();                       // blocks until events came (into KeyboardTake) or a quit
HostInput HostPumpInput();                       // takes the events that have arrived, without blocking
void HostConsoleWrite(const std::string& text);  // text console output, as given
void HostConsoleClear();                         // clears the text screen
[[noreturn]] void HostExit(int exitCode);        // closes everything and ends the program
// A form has drawn the result of this calculation (FormNone: its result is erased again). A host may
// offer the whole answer beside the picture; the picture itself is not changed by it.
void HostShowCalculation(const ShownCalculation& shown);

// Implemented by keyboard.cpp, called by the hosts.
void KeyboardTake(const KeyInput& input);        // queues what one event brought, in the order events came
void KeyboardReset();                            // empty queue and buffer, no keys held
