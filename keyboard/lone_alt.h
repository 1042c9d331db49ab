// The lone-Alt rule of the hosts: the program's flag byte shows Alt only for a lone Alt, an Alt
// key pressed and released alone, with the window keeping the focus. Alt struck with any other key
// (Alt+letter, Alt+digit, another modifier) never shows: the key is typed as its Alt combination
// (key_bytes.h) and what the program was doing goes on. Alt used by the window system — the focus
// going away or coming back, the window moved, resized or switched to and from full screen, the
// keyboard taken by a window manager — never shows either. AltGr and Compose are no Alt keys at
// all: the host leaves them out, or tells when a key it took for Alt proved to be one of them.
// Pure: each host (the SDL window, the browser page, the Windows window) feeds it what it sees; the
// keyboard's queue shows a lone Alt to the program as Alt down, then up (key_queue.h).
#pragma once
#include <cstdint>

enum AltSeen : std::uint8_t {
  AltPressed,      // an Alt key went down (repeats included)
  AltReleased,     // the last Alt key went up
  AltWithKey,      // another key went down while Alt is held
  AltWindowUse,    // the window system used the keys or the window (see above)
  AltFocusGained,  // the window got the keyboard focus while an Alt key is down
  AltNotAlt,       // the key taken for Alt proved to be AltGr or Compose
};

struct AltTracker {
  bool held = false;     // an Alt key is down
  bool spoiled = false;  // this Alt press is no lone Alt (see above)
};

// True when the event ends a lone Alt: the program is to see Alt down now and up at its next wait.
bool TrackAlt(AltTracker& alt, AltSeen seen);
