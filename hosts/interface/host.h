// The host: where the picture goes and where keys come from. Three services make a host — show a
// picture, wait for input, report a quit — plus setting up the process, opening and closing the
// screen and the text console. Each host implements every function below and the build links
// exactly one: hosts/sdl (the desktop window), hosts/web (a browser page), hosts/win32 (the Windows
// window) or testkit/host_headless.cpp (tests and tools).
// A host never reads the drawing state: it is handed the picture to show, with its text (screen_picture.h).
// The key byte buffer and the BIOS flag bytes live in keyboard.cpp; the hosts feed them.
#pragma once
#include <cstdint>
#include <string>

#include "screen_picture.h"

// What one wait for input brought.
enum HostInput : std::uint8_t {
  InputNone = 0,   // nothing (HostPumpInput only)
  InputKeys = 1,   // key bytes arrived in the buffer
  InputFlags = 2,  // the held keys changed (exactly one change)
  InputQuit = 3,   // the user closed the program from outside (window close, SIGTERM, SIGINT)
};

// How opening the screen went; graphics reports each failure with a start-up code of its own.
enum DisplayCode : std::uint8_t {
  DisplayOk = 0,
  DisplayNotFound = 1,  // no display to show the picture on
  DisplayNoMemory = 2,  // not enough memory for the picture
  DisplayFailed = 3,    // a display, but what shows the picture on it could not be made
};

struct DisplayOpen {
  DisplayCode code = DisplayNotFound;
  int width = 0;   // the picture's size in pixels when code is DisplayOk
  int height = 0;
};

// Implemented by each host.
void HostStartProcess();                         // what the process needs before anything else runs;
                                                 // main calls it first
DisplayOpen HostOpenDisplay();                   // opens the screen the picture is shown on
void HostCloseDisplay();                         // closes it; nothing when none is open
void HostPresent(const ScreenPicture& picture);        // shows this picture until the next call; the host
                                                 // keeps what it needs to show it again
HostInput HostWaitInput();                       // blocks until key bytes, a held-key change or a quit
HostInput HostPumpInput();                       // takes what has arrived without blocking; stops after a
                                                 // held-key change or a quit
void HostConsoleWrite(const std::string& text);  // text console output, as given
void HostConsoleClear();                         // clears the text screen
[[noreturn]] void HostExit(int exitCode);        // closes everything and ends the program

// Implemented by keyboard.cpp, called by the hosts.
void KeyboardPush(std::uint8_t byte);            // appends one byte to the key buffer
bool KeyboardSetFlags(std::uint8_t flags, std::uint8_t extended);  // new flag bytes; true if they changed
void KeyboardReset();                            // empty buffer, no keys held
