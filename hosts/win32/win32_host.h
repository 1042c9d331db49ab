// The Win32 host's shared state and the operations its files give each other: the window, its
// picture and its messages (win32_window.cpp), the host interface, opening the display and the
// console (host_win32.cpp). The key translation is plain C++ in win32_keys.h.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <vector>

#include "picture_view.h"
#include "win32_keys.h"

struct Win32Host {
  HWND window = nullptr;
  int width = 0, height = 0;              // the picture, in pixels
  std::vector<std::uint8_t> shown;        // the last picture presented (palette indices), row after row
  std::vector<std::uint8_t> bits;         // the same as the DIB holds it: bottom row first, rows of `stride`
  int stride = 0;                         // bytes per DIB row (a multiple of 4)
  bool havePicture = false;
  bool fullScreen = true;
  Win32Keyboard keys;
  bool quit = false;                      // closed from outside (WM_CLOSE, Alt+F4, the session ending)
};

Win32Host& Host();                        // the one host record

// win32_window.cpp
bool MakeWindow();                        // registers the class and makes the window, not shown yet
Rect WindowMonitor();                     // the whole monitor the window is on
void ShowHostWindow();                    // shows the window full screen on that monitor
void DestroyHostWindow();
void ShowPart(Rect part);                 // draws this part of the picture (now, not at the next paint)
void HandleMessage(const MSG& msg);       // dispatches one message of the queue
