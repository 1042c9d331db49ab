// The desktop host: an SDL2 window showing the picture, the PC keyboard made from SDL key events.
//
//   Implements                                       Does not implement
//   - full screen at start, F11 and Alt+Enter        - a text console of its own: console lines
//     switch to and from a window                      go to standard output
//   - whole-factor scaling by the X server (XRender),- key repeat of its own: the window
//     only the changed parts sent; no GL on X11        system's repeat is used
//   - the lone Alt; Alt used by the window system    - other X screens than the one DISPLAY
//     never reaches the program                        names
//   - keys by place and layout (keypad point,
//     non-Latin letters, dead keys)
//   - a window that keeps the whole picture, with
//     a minimum size; a display below 640x480 refused
//   - window close as a quit; SIGTERM, SIGINT
//     close the window and end the program as
//     the signal does (exit status 128 + it)
//   - a lost display: exit code 1 and one line
//
// On X11 the picture goes to the window through x11_picture.h on a display of any depth (the X
// server scales it by whole factors, or the program does where the X Rendering Extension cannot),
// and only the parts that changed are sent; where that cannot be set up, the window's own surface
// is used, scaled here. Where the video driver offers no window surface (Wayland), an SDL renderer
// shows the picture instead.
// This file: the host interface and opening the display; the window is in sdl_window.cpp, the
// events in sdl_events.cpp.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host.h"
#include "keyboard.h"
#include "quit_signals.h"
#include "sdl_host.h"
#include "wayland_compositor.h"
#include "x11_picture.h"

namespace {

constexpr const char* WindowTitle = "Turnwise V1.0";
constexpr int ModeWidth = 640;   // the mode autodetection picks on any display large enough
constexpr int ModeHeight = 480;
// Changed rows this close are sent as one part: a few rows more cost less than another request.
constexpr int BandGap = 4;
constexpr const char* ClearTerminal = "\x1b[2J\x1b[H";
constexpr const char* LostDisplayLine = "Graphic error detected : the connection to the display was lost\n";

int LostX11Display(Display*) { LostDisplay(); }

void DestroyWindow() {
  SdlHost& host = Host();
  CloseXPicture();
  if (host.texture != nullptr) SDL_DestroyTexture(host.texture);
  if (host.renderer != nullptr) SDL_DestroyRenderer(host.renderer);
  if (host.window != nullptr) SDL_DestroyWindow(host.window);
  const Uint32 signalEvent = host.signalEvent;
  host = SdlHost{};
  host.signalEvent = signalEvent;
}

// Runs on the signal watcher: SDL_PushEvent is safe from any thread and wakes SDL_WaitEvent.
void PushQuit(int signal) {
  SDL_Event quit{};
  quit.type = Host().signalEvent;
  quit.user.code = signal;
  SDL_PushEvent(&quit);
}

bool IsRealVideoDriver(const char* name) {
  return name != nullptr && std::strcmp(name, "offscreen") != 0 && std::strcmp(name, "dummy") != 0;
}

// A closed standard descriptor would be taken by the next file opened (a display connection), and
// a library writing its messages there would write into that connection.
void KeepStandardFilesOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

// Whether the process can still open the few file descriptors a display connection takes (X11: two
// connections; SDL's own pipes): where it cannot, a failed start is no missing display.
bool FewDescriptorsLeft() {
  constexpr int DisplayDescriptors = 4;
  int opened[DisplayDescriptors];
  int count = 0;
  bool refused = false;
  for (; count < DisplayDescriptors; ++count) {
    opened[count] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (opened[count] < 0) {
      refused = errno == EMFILE || errno == ENFILE;
      break;
    }
  }
  for (int i = 0; i < count; ++i) close(opened[i]);
  return refused;
}

// Wayland can only be reached through a runtime directory (or a socket handed over). Without one,
// its probe would print a line of its own; the drivers tried leave it out then.
bool WaylandReachable() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return std::getenv("WAYLAND_SOCKET") != nullptr || (runtime != nullptr && runtime[0] == '/') ||
         (display != nullptr && display[0] == '/');
}

// Whether SDL's Wayland driver can start: a compositor can be reached and offers a seat (SDL's
// start-up dies on one without); the seat's keymap tells which keys are Alt. Where libdecor has no
// plugin to draw decorations with, SDL is kept from loading it: it would only print that it found none.
bool WaylandUsable() {
  if (!WaylandReachable()) return false;
  const WaylandOffer offer = AskWaylandCompositor();
  if (offer.known && !offer.seat) return false;
  Host().altKeysOfLayout = std::uint8_t((offer.leftAltIsAlt ? AltLeftKey : 0) | (offer.rightAltIsAlt ? AltRightKey : 0));
  if (!LibdecorHasPlugins()) SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  return true;
}

// The video drivers SDL tries: the user's (SDL_VIDEODRIVER) or all of SDL's real ones in its order,
// less Wayland where it cannot start. False when none of the user's is left.
bool ChooseVideoDrivers() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  std::vector<std::string> names;
  if (chosen != nullptr) {
    for (std::string rest = chosen; !rest.empty();) {
      const std::size_t comma = rest.find(',');
      names.push_back(rest.substr(0, comma));
      rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
  } else {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
      if (IsRealVideoDriver(SDL_GetVideoDriver(i))) names.push_back(SDL_GetVideoDriver(i));
  }
  std::string drivers;
  for (const std::string& name : names) {
    if (SDL_strcasecmp(name.c_str(), "wayland") == 0 && !WaylandUsable()) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  if (chosen != nullptr && drivers.empty()) return false;
  if (!drivers.empty() && (chosen == nullptr || drivers != chosen))
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

// The X screen DISPLAY names (host:display.screen); 0 when it names none.
int NamedXScreen() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr) return 0;
  const char* colon = std::strrchr(name, ':');
  const char* dot = colon != nullptr ? std::strchr(colon, '.') : nullptr;
  return dot != nullptr ? std::atoi(dot + 1) : 0;
}

// SDL lists the screens of an X display with their monitors (XRandR) in the screens' order, and
// opens the window on and measures the first one listed, screen 0, whichever screen DISPLAY names.
// Without XRandR it lists just the screen named, as Xlib's default screen: that way is taken when
// DISPLAY names another screen than 0 (that screen's monitors are then taken as one).
void ShowNamedXScreen() {
  if (NamedXScreen() != 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
}

// The picture's size: 640 x 480 on a display large enough, else the display's own size, which the
// start-up then refuses.
void ChoosePictureSize(const SDL_DisplayMode& desktop) {
  SdlHost& host = Host();
  const bool large = desktop.w >= ModeWidth && desktop.h >= ModeHeight;
  host.width = large ? ModeWidth : desktop.w;
  host.height = large ? ModeHeight : desktop.h;
}

// Where the compositor places the window (Wayland), it may draw no decorations to move it by: the
// window itself can then be dragged, while it is no full screen.
SDL_HitTestResult DragWhileWindowed(SDL_Window*, const SDL_Point*, void*) {
  return Host().fullScreen ? SDL_HITTEST_NORMAL : SDL_HITTEST_DRAGGABLE;
}

// The window and what shows the picture in it; false when they cannot be made.
bool MakeWindow() {
  SdlHost& host = Host();
  host.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, host.width, host.height,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (host.window == nullptr) return false;
  SDL_SetWindowMinimumSize(host.window, host.width, host.height);
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0) SDL_SetWindowHitTest(host.window, DragWhileWindowed, nullptr);
  host.managed = WindowManaged(host.window);
  if (!host.managed) SDL_SetWindowBordered(host.window, SDL_FALSE);
  ShowFullScreen(true);
  SDL_ShowWindow(host.window);
  // On X11 the server scales the picture, so no window-sized surface is needed at all.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
  if (SDL_GetWindowWMInfo(host.window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      OpenXPicture(info.info.x11.display, info.info.x11.window, host.width, host.height))
    return true;
#endif
  SDL_Surface* surface = SDL_GetWindowSurface(host.window);
  if (surface != nullptr && surface->format->BytesPerPixel == 4) return true;
  // On X11 the surface failed for want of memory: a renderer would only load GL to fail as well.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) return false;
  host.renderer = SDL_CreateRenderer(host.window, -1, 0);
  if (host.renderer == nullptr) return false;
  host.texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, host.width,
                                   host.height);
  return host.texture != nullptr;
}

// SDL wakes its own wait with an X client message whenever an event is queued while it waits. With
// the X events reported as well, that message comes back as an event of its own, which is queued
// while waiting and sends the next one: a loop of wake-ups (thousands a second, through the X
// server) that a held key keeps starting. The wake-up messages are dropped before they are queued.
#if defined(SDL_VIDEO_DRIVER_X11)
Atom wakeUpMessage = None;

int DropWakeUps(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr || event->syswm.msg->subsystem != SDL_SYSWM_X11)
    return 1;
  const XEvent& x = event->syswm.msg->msg.x11.event;
  return x.type == ClientMessage && x.xclient.message_type == wakeUpMessage ? 0 : 1;
}
#endif

void WatchX11() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(Host().window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    XSetIOErrorHandler(LostX11Display);
    wakeUpMessage = XInternAtom(info.info.x11.display, "_SDL_WAKEUP", False);
    SDL_SetEventFilter(DropWakeUps, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    Host().x11 = true;
    Host().xWindow = info.info.x11.window;
    // A held key repeats as presses alone, so that a release tells a new press from a repeat.
    Bool detectable = False;
    Host().xRepeatDetectable = XkbSetDetectableAutoRepeat(info.info.x11.display, True, &detectable) && detectable;
  }
#endif
}

DisplayOpen OpenDisplay() {
  SdlHost& host = Host();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {DisplayNotFound};
  SDL_DisplayMode desktop;
  if (!IsRealVideoDriver(SDL_GetCurrentVideoDriver()) || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    SDL_Quit();
    return {DisplayNotFound};
  }
  host.signalEvent = SDL_RegisterEvents(1);
  ChoosePictureSize(desktop);
  host.shown.assign(std::size_t(host.width) * std::size_t(host.height), 0);
  if (!MakeWindow()) {
    DestroyWindow();
    SDL_Quit();
    return {DisplayFailed};
  }
  if (host.renderer != nullptr) host.argb.assign(host.shown.size(), 0);
  WatchX11();
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  KeyboardReset();
  return {DisplayOk, host.width, host.height};
}

}  // namespace

SdlHost& Host() {
  static SdlHost host;
  return host;
}

PictureImage Shown() {
  SdlHost& host = Host();
  return {host.shown.data(), host.width, host.height, host.width};
}

[[noreturn]] void LostDisplay() {
  const std::size_t length = std::strlen(LostDisplayLine);
  std::fflush(stdout);
  if (write(STDOUT_FILENO, LostDisplayLine, length) < 0) _exit(1);
  _exit(1);
}

// A pipe closed by its reader is a write error like any other (the command line's answer, the
// start-up message, a lost X server's socket), not an end by a signal: the program ends with its
// own exit code. main sets this first, so the command line is answered under it too.
void HostStartProcess() { std::signal(SIGPIPE, SIG_IGN); }

DisplayOpen HostOpenDisplay() {
  KeepStandardFilesOpen();
  // Before SDL and the drivers start their threads, so that they all leave the signals to the
  // watcher. Until the window is open a signal ends the program at once: a display that does not
  // answer must not keep it waiting.
  WatchQuitSignals(PushQuit);
  EndProgramOnQuitSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Where a renderer must be used (Wayland) and GL is rendered in software, one thread does: the
  // picture is small and a rasteriser thread per core only loads the machine.
  setenv("LP_NUM_THREADS", "0", 0);
  ShowNamedXScreen();
  DisplayOpen open{DisplayNotFound};
  try {
    if (ChooseVideoDrivers()) open = OpenDisplay();
  } catch (const std::bad_alloc&) {
    DestroyWindow();
    SDL_Quit();
    open = {DisplayNoMemory};
  }
  if ((open.code == DisplayNotFound || open.code == DisplayFailed) && FewDescriptorsLeft()) {
    open = {DisplayTooFewDescriptors};
  }
  // From here a signal is a confirmed quit; before a failure is reported it is held.
  DeliverQuitSignals(open.code == DisplayOk);
  return open;
}

void HostCloseDisplay() {
  if (Host().window == nullptr) return;
  DeliverQuitSignals(false);
  DestroyWindow();
  SDL_Quit();
}

void HostPresent(const ScreenPicture& shown) {
  SdlHost& host = Host();
  const PictureImage& picture = shown.image;
  if (host.window == nullptr || picture.width != host.width || picture.height != host.height) return;
  const std::vector<Rect> changed = host.havePicture ? ChangedBands(picture, Shown(), BandGap)
                                                     : std::vector<Rect>{{0, 0, host.width, host.height}};
  for (const Rect& band : changed)
    for (int y = band.y; y < band.y + band.h; ++y) {
      const std::uint8_t* row = picture.pixels + std::size_t(y) * std::size_t(picture.stride);
      std::copy(row + band.x, row + band.x + band.w, host.shown.begin() + std::ptrdiff_t(y) * host.width + band.x);
    }
  if (!host.havePicture) host.stale = true;
  host.havePicture = true;
  Draw(changed);
}

[[noreturn]] void EndBySignal(int signal) {
  HostCloseDisplay();
  std::fflush(stdout);
  EndAsSignalled(signal);
}

HostInput HostWaitInput() {
  if (Host().window == nullptr) {
    std::fputs("turnwise: waiting for a key without a graphics window\n", stderr);
    std::abort();
  }
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0) return InputQuit;  // the event queue is gone: nothing will ever come
  if (Handle(event)) return InputQuit;
  return HostPumpInput() == InputQuit ? InputQuit : InputKeys;
}

HostInput HostPumpInput() {
  if (Host().window == nullptr) return InputNone;
  HostInput came = InputNone;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (Handle(event)) return InputQuit;
    came = InputKeys;
  }
  ApplyFullScreen();
  return came;
}

void HostShowCalculation(const ShownCalculation&) {}  // the window shows the picture alone

void HostConsoleWrite(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void HostConsoleClear() {
  if (isatty(fileno(stdout))) HostConsoleWrite(ClearTerminal);
}

void HostExit(int exitCode) {
  HostCloseDisplay();
  std::fflush(stdout);
  std::exit(exitCode);
}
