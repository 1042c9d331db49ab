// SDL events made into what the program sees: key bytes, the two flag bytes with Alt as the
// lone-Alt rule shows it, a quit; window events redraw and refit the window.
// On X11 the X server's own word on each key event (SystemEvent) decides what SDL cannot tell: which
// keys are Alt (SDL counts AltGr and a Compose key on the right Alt key as right Alt while its
// keymap is not up to date), and which presses are repeats (SDL takes a release and a press within
// 2 ms for one, so a burst of F11 would lose toggles).
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

#include <string>

#include "codepage437.h"
#include "keyboard.h"
#include "sdl_host.h"
#include "sdl_keys.h"

namespace {

constexpr int QueuePeek = 16;  // queued events looked at for a focus loss behind an Alt release

// The held keys after a key event: the first flag byte from SDL's modifiers (Alt shows only as a
// lone Alt), the second kept up to date key by key.
void NoteHeld(Uint16 mod, SDL_Scancode code, bool down) {
  SdlHost& host = Host();
  host.flags = std::uint8_t((mod & KMOD_RSHIFT ? 0x01 : 0) | (mod & KMOD_LSHIFT ? 0x02 : 0) | (mod & KMOD_CTRL ? 0x04 : 0));
  std::uint8_t heldBit = 0;
  switch (code) {
    case SDL_SCANCODE_SCROLLLOCK: heldBit = 0x10; break;
    case SDL_SCANCODE_NUMLOCKCLEAR: heldBit = 0x20; break;
    case SDL_SCANCODE_CAPSLOCK: heldBit = 0x40; break;
    case SDL_SCANCODE_INSERT: heldBit = 0x80; break;
    default: break;
  }
  if (down)
    host.extended |= heldBit;
  else
    host.extended &= std::uint8_t(~heldBit);
}

// Applies the lone-Alt rule to an event.
void Alt(AltSeen seen, KeyInput& input) {
  if (TrackAlt(Host().alt, seen)) input.loneAlt = true;
}

// The X key event behind the SDL key event being handled; not fresh when it had none (an input
// method took the key, or SDL made the event up) or the display is no X display.
XKeySeen TakeXKey() {
  const XKeySeen seen = Host().xKey;
  Host().xKey = XKeySeen{};
  return seen;
}

// Whether SDL's modifier state holds an Alt key that is Alt on the layout.
bool AltModHeld() {
  const Uint16 mod = Uint16(SDL_GetModState());
  const std::uint8_t layout = Host().altKeysOfLayout;
  return ((mod & KMOD_LALT) && (layout & AltLeftKey)) || ((mod & KMOD_RALT) && (layout & AltRightKey));
}

// Whether an Alt key of the layout is held as a key goes down: X says so of its own events.
bool AltHeld(const XKeySeen& x) { return x.fresh && x.press ? x.alt : Host().altKeys != 0; }

// The text SDL typed for the key event just taken, when it is the next event in the queue.
bool TakeText(std::string& text) {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
    return false;
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  text = next.text.text;
  return true;
}

// True when a focus loss is already queued: SDL releases the held keys just before it reports one.
bool FocusLossQueued() {
  SDL_Event queued[QueuePeek];
  const int count = SDL_PeepEvents(queued, QueuePeek, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < count; ++i)
    if (queued[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
  return false;
}

// An Alt key going down. Only an Alt key of the layout counts: X names each key it presses; without
// an X event of its own the press was made elsewhere (SDL reports the keys held as the focus comes
// back) or taken by an input method (Compose), and SDL's keymap tells whether the key is Alt.
void AltKeyDown(const SDL_KeyboardEvent& key, const XKeySeen& x, KeyInput& input) {
  SdlHost& host = Host();
  if (x.fresh ? x.altKey : IsAltOnLayout(key)) {
    if (host.altKeys == 0 && x.fresh) host.alt = AltTracker{};  // pressed here with no Alt down: a press of its own
    host.altKeys |= AltKeyOf(key.keysym.scancode);
    Alt(host.x11 && !x.fresh ? AltFocusGained : AltPressed, input);
  }
  NoteHeld(key.keysym.mod, key.keysym.scancode, true);
}

void KeyDown(const SDL_KeyboardEvent& key, KeyInput& input) {
  const XKeySeen x = TakeXKey();
  const SDL_Scancode code = key.keysym.scancode;
  if (AltKeyOf(code) != 0) return AltKeyDown(key, x, input);
  const bool alt = AltHeld(x);
  NoteHeld(key.keysym.mod, code, true);
  if (IsToggleKey(key, alt)) {
    Alt(AltWindowUse, input);
    const bool repeat = x.fresh && x.press ? x.repeat : key.repeat != 0;
    if (!repeat) Host().wantFullScreen = !Host().wantFullScreen;  // once the events that came are handled
    return;
  }
  std::string text;
  const bool textCame = TakeText(text);
  const KeyStroke stroke = StrokeOf(key, textCame ? text.c_str() : nullptr, alt);
  if (alt) Alt(stroke.role == RoleModifier ? AltWindowUse : AltWithKey, input);
  input.bytes = KeyStrokeBytes(stroke);
}

void KeyUp(const SDL_KeyboardEvent& key, KeyInput& input) {
  SdlHost& host = Host();
  const XKeySeen x = TakeXKey();
  if (const std::uint8_t altKey = AltKeyOf(key.keysym.scancode); host.altKeys & altKey) {
    host.altKeys &= std::uint8_t(~altKey);
    // A release SDL made up (the key went up while someone else had the keyboard: Alt+Tab, a
    // window move), or one just before the focus goes, was no lone Alt of the program's.
    if (FocusLossQueued() || (host.x11 && !(x.fresh && !x.press))) Alt(AltWindowUse, input);
    // X held no Alt as the key went up: what was taken for Alt was AltGr or Compose.
    if (x.fresh && !x.alt) Alt(AltNotAlt, input);
    if (host.altKeys == 0) Alt(AltReleased, input);
  }
  NoteHeld(key.keysym.mod, key.keysym.scancode, false);
}

// Text that came without a key event of its own (composed characters); with Alt held it was struck
// as an Alt combination.
void TextInput(const SDL_TextInputEvent& text, KeyInput& input) {
  Host().xKey = XKeySeen{};  // an input method's X event brought the text
  if (Host().altKeys == 0) input.bytes = Cp437FromUtf8(text.text);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's size as the X server has it now. SDL's own idea of it lags behind while the window
// manager works through several changes (a burst of F11): the picture is drawn for this one, and
// drawn again whenever it changes.
void NoteXWindowSize(const XConfigureEvent& configure) {
  SdlHost& host = Host();
  if (configure.window != host.xWindow || (configure.width == host.xWidth && configure.height == host.xHeight)) return;
  host.xWidth = configure.width;
  host.xHeight = configure.height;
  Redraw();
}

// The Alt keys by their X names; AltGr (ISO_Level3_Shift, Mode_switch) and Compose (Multi_key) are others.
bool IsAltKeySym(KeySym sym) { return sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L || sym == XK_Meta_R; }

// Notes an X key event for the SDL key event that follows it.
void NoteXKey(const XKeyEvent& key) {
  SdlHost& host = Host();
  host.xKey = XKeySeen{};
  if (key.keycode == 0 || key.keycode >= host.xKeysDown.size()) return;  // an input method's text, no key
  XKeySeen seen;
  seen.fresh = true;
  seen.press = key.type == KeyPress;
  seen.alt = (key.state & Mod1Mask) != 0;  // Alt_L and Alt_R are Mod1 on X keyboards
  seen.altKey = IsAltKeySym(XkbKeycodeToKeysym(key.display, KeyCode(key.keycode), 0, 0));
  if (seen.press) {
    // X repeats a held key by pressing it again; where it cannot leave out the releases between
    // (no detectable repeat), by a release and a press at the same server time.
    seen.repeat = host.xKeysDown[key.keycode] ||
                  (!host.xRepeatDetectable && host.xReleasedKey == key.keycode && host.xReleaseTime == key.time);
    host.xKeysDown[key.keycode] = true;
  } else {
    host.xKeysDown[key.keycode] = false;
    host.xReleasedKey = key.keycode;
    host.xReleaseTime = key.time;
  }
  host.xKey = seen;
}
#endif

// X11 tells of a window manager taking the keyboard (Alt+Tab, a window move) or moving the window
// only here; and what the X server said of each key event (NoteXKey).
void SystemEvent(const SDL_SysWMmsg* msg, KeyInput& input) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (msg != nullptr && msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = msg->msg.x11.event;
    if (x.type == KeyPress || x.type == KeyRelease) return NoteXKey(x.xkey);
    Host().xKey = XKeySeen{};
    if (x.type == FocusOut || x.type == FocusIn) Host().xKeysDown.reset();  // keys go up and down elsewhere
    if ((x.type == FocusOut || x.type == FocusIn) && x.xfocus.mode != NotifyNormal) Alt(AltWindowUse, input);
    if (x.type == ConfigureNotify) {
      Alt(AltWindowUse, input);
      NoteXWindowSize(x.xconfigure);
    }
  }
#else
  (void)msg;
  (void)input;
#endif
}

// True when the window was closed.
bool WindowEvent(const SDL_WindowEvent& window, KeyInput& input) {
  SdlHost& host = Host();
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      host.closeSeen = true;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Alt(AltWindowUse, input);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (AltModHeld()) Alt(AltFocusGained, input);
      break;
    default: break;
  }
  if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) NoteScreen();
  if (host.fitTries > 0 && !host.fullScreen) FitToScreen();
  if (window.event == SDL_WINDOWEVENT_EXPOSED || window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
      window.event == SDL_WINDOWEVENT_SHOWN || window.event == SDL_WINDOWEVENT_RESTORED)
    Redraw();
  return false;
}

// True when the event closes the program.
bool Dispatch(const SDL_Event& event, KeyInput& input) {
  SdlHost& host = Host();
  if (event.type == host.signalEvent) EndBySignal(event.user.code);  // SIGTERM or SIGINT
  switch (event.type) {
    case SDL_QUIT:  // after a close; without one, the display has gone (Wayland)
      if (!host.closeSeen) LostDisplay();
      return true;
    case SDL_WINDOWEVENT: return WindowEvent(event.window, input);
    case SDL_SYSWMEVENT: SystemEvent(event.syswm.msg, input); return false;
    case SDL_MOUSEBUTTONDOWN: Alt(AltWindowUse, input); return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: Redraw(); return false;
    case SDL_KEYDOWN: KeyDown(event.key, input); return false;
    case SDL_KEYUP: KeyUp(event.key, input); return false;
    case SDL_TEXTINPUT: TextInput(event.text, input); return false;
    default: return false;
  }
}

}  // namespace

bool Handle(const SDL_Event& event) {
  KeyInput input;
  const bool quit = Dispatch(event, input);
  input.flags = Host().flags;
  input.extended = Host().extended;
  KeyboardTake(input);
  return quit;
}
