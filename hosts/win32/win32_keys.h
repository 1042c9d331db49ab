// The PC keyboard made from Windows key messages: what each message brings the program (KeyInput,
// host.h: key bytes, the held keys, a lone Alt, lone_alt.h), and the keys the window keeps for
// itself (F11 and Alt+Enter switch full screen, Alt+F4 closes). Plain C++ without windows.h: the
// Win32 host describes each message as a Win32Key or a Win32WindowEvent, the tests drive it directly.
//   - A key's bytes come from key_bytes.h: the host passes the text ToUnicode typed for the key and
//     what the layout prints on it, the scan code tells the key's place.
//   - The keypad types digits and the point (whatever the layout prints) when Windows reports the
//     digit keys (Num Lock on), cursor keys otherwise.
//   - AltGr (a left Ctrl made up by Windows, then the right Alt) is neither Alt nor Ctrl.
//   - F10 and Alt+Space are keys of the program, never the window's menu.
//   - Text that comes without a key (VK_PACKET: the touch keyboard, handwriting, SendInput with
//     Unicode) is typed as its characters.
#pragma once
#include <cstdint>
#include <string>

#include "host.h"
#include "lone_alt.h"

// One key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP) as the host reads it.
struct Win32Key {
  bool down = true;
  std::uint16_t vk = 0;        // the virtual-key code (wParam)
  std::uint8_t scan = 0;       // the scan code (lParam bits 16 to 23)
  bool extended = false;       // lParam bit 24: the gray cursor keys, right Ctrl and Alt, keypad Enter
  bool repeat = false;         // a press while the key was already down (lParam bit 30)
  char32_t printed = 0;        // what the layout prints on the key unshifted (MapVirtualKey), 0 for nothing
  bool textCame = false;       // ToUnicode typed text for the press
  std::string text;            // that text, UTF-8
  bool capsLock = false;       // Caps Lock is on
  bool madeUpCtrl = false;     // a left Ctrl press Windows sends just before the AltGr press
};

// What the window system did with the window, as far as Alt is concerned.
enum Win32WindowEvent : std::uint8_t {
  Win32FocusLost,      // the window lost the keyboard (Alt+Tab, a click elsewhere)
  Win32FocusGained,    // the window got the keyboard back
  Win32WindowUsed,     // moved, sized, clicked, switched to or from full screen
};

// The keys held down, as the messages told them, and the lone-Alt rule's state.
struct Win32Keyboard {
  bool leftShift = false, rightShift = false, leftCtrl = false, rightCtrl = false;
  bool leftAlt = false, rightAlt = false;
  bool altGr = false;          // the right Alt held as AltGr (after a made-up Ctrl)
  bool madeUpCtrl = false;     // the left Ctrl held is the one made up for AltGr
  bool scrollLock = false, numLock = false, capsLock = false, insert = false;  // held, not toggled
  AltTracker alt;
  std::uint16_t highSurrogate = 0;  // the first half of a character sent as VK_PACKET text
};

struct Win32Outcome {
  KeyInput input;                  // what the program is given
  bool toggleFullScreen = false;   // F11 or Alt+Enter went down (not a repeat)
  bool close = false;              // Alt+F4: the window is closed, as from outside
};

Win32Outcome TranslateWin32Key(Win32Keyboard& keyboard, const Win32Key& key);       // updates keyboard
Win32Outcome Win32WindowChange(Win32Keyboard& keyboard, Win32WindowEvent event, bool altDown);  // altDown: an Alt key is down now
Win32Outcome Win32PacketText(Win32Keyboard& keyboard, std::uint16_t unit);  // one UTF-16 unit of VK_PACKET text (WM_CHAR)
