// The SDL host's shared state and the operations its files give each other: the window and its
// picture (sdl_window.cpp), the events made into what they bring the keyboard (sdl_events.cpp), the
// host interface and opening the display (host_sdl.cpp). With sdl_keys.cpp these are the only files
// that include SDL.
#pragma once
#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "host.h"
#include "lone_alt.h"
#include "picture_view.h"

// The Alt keys, as bits of SdlHost::altKeys.
constexpr std::uint8_t AltLeftKey = 1, AltRightKey = 2;

// What the X server said of a key event (SystemEvent); SDL's key event for it comes next.
struct XKeySeen {
  bool fresh = false;   // seen, and not yet taken by SDL's key event
  bool press = false;   // a press (else a release)
  bool repeat = false;  // a press of a key already down: the key repeats
  bool alt = false;     // Alt (Mod1) was held as it happened
  bool altKey = false;  // the key is Alt on the layout (Alt_L, Alt_R, Meta), not AltGr, not Compose
};

struct SdlHost {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;   // only where the window has no surface of its own
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;          // the picture, in pixels
  std::vector<std::uint8_t> shown;    // the last picture presented (palette indices), width * height
  bool havePicture = false;
  bool stale = true;                  // the window must be drawn whole (new surface, exposed, resized)
  SDL_Surface* drawnSurface = nullptr;  // the window surface last drawn whole
  std::vector<std::uint32_t> argb;    // renderer path: the picture converted for the texture
  bool fullScreen = true;
  bool wantFullScreen = true;         // as F11 and Alt+Enter last asked (ApplyFullScreen)
  Frame frame;                        // the window manager's frame around the window, once it told it
  bool managed = true;                // a window manager sizes the full-screen window (always on Wayland)
  int fitTries = 0;                   // window events left in which to fit the window to its frame
  Rect screen;                        // the screen as the full-screen window last covered it
  AltTracker alt;
  std::uint8_t flags = 0;             // the held keys as the last key event left them, as 0040:0017 (no Alt)
  std::uint8_t extended = 0;          // and as 0040:0018
  std::uint8_t altKeys = 0;           // the Alt keys held as Alt (AltLeftKey, AltRightKey): not AltGr, not Compose
  std::uint8_t altKeysOfLayout = AltLeftKey | AltRightKey;  // the keys the layout has Alt on, as the compositor told (Wayland)
  bool closeSeen = false;             // the window was closed (SDL_QUIT follows)
  bool x11 = false;                   // the X events come too (SDL_SYSWMEVENT)
  XKeySeen xKey;                      // X11: the X key event behind the SDL key event that follows it
  std::bitset<256> xKeysDown;         // X11: the keys (X key codes) the window saw go down and not up
  unsigned xReleasedKey = 0;          // X11: the last key release the window saw, and its server time
  unsigned long xReleaseTime = 0;
  bool xRepeatDetectable = false;     // X11: the server repeats a held key without releases between
  unsigned long xWindow = 0;          // X11: the window, and its size as the X server last told it
  int xWidth = 0, xHeight = 0;
  Uint32 signalEvent = 0;             // the event type SIGINT and SIGTERM arrive as
};

SdlHost& Host();                        // the one host record
PictureImage Shown();                   // the last picture presented
[[noreturn]] void LostDisplay();        // one line, exit code 1

// sdl_window.cpp
void Draw(std::span<const Rect> parts); // shows the changed parts, or all when the window needs it
void Redraw();                          // shows the whole picture again
void ShowFullScreen(bool on);           // full screen, or a window fitted to the screen
void ApplyFullScreen();                 // full screen or a window, as last asked for, where there is room
void FitToScreen();                     // the window at the largest whole factor, centred
void NoteScreen();                      // the full-screen window's size as the screen's
bool WindowManaged(SDL_Window* window); // a window manager runs (X11); always true elsewhere

[[noreturn]] void EndBySignal(int signal);  // closes the window, then ends as the signal does

// sdl_events.cpp
bool Handle(const SDL_Event& event);    // hands what the event brought to the keyboard; true on a close
