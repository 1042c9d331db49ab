// The window and its picture at the largest whole factor, only the changed parts each time: through
// x11_picture.h on X11, else drawn into the window's own surface, else (no window surface) through
// an SDL renderer. Full screen through the window manager, or the window made to cover the screen
// where none runs.
#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

#include "palette.h"
#include "sdl_host.h"
#include "x11_picture.h"

namespace {

constexpr int FitTries = 8;  // window events to wait for the window manager's frame


void FillBlack(SDL_Surface* surface, Rect target) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect borders[] = {
      {0, 0, surface->w, target.y},
      {0, target.y + target.h, surface->w, surface->h - target.y - target.h},
      {0, target.y, target.x, target.h},
      {target.x + target.w, target.y, surface->w - target.x - target.w, target.h},
  };
  for (const SDL_Rect& r : borders)
    if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
}

// Draws the parts of the picture given (whole: everything, borders included) into the window
// surface and sends just those parts to the display.
void DrawToSurface(std::span<const Rect> parts, bool whole) {
  SdlHost& host = Host();
  SDL_Surface* surface = SDL_GetWindowSurface(host.window);
  if (surface == nullptr) return;
  if (surface != host.drawnSurface) whole = true;
  std::uint32_t colours[PaletteSize];
  for (int i = 0; i < PaletteSize; ++i)
    colours[i] = SDL_MapRGB(surface->format, VgaPalette[i].r, VgaPalette[i].g, VgaPalette[i].b);
  const Rect target = PictureTarget(surface->w, surface->h, host.width, host.height);
  const Rect all{0, 0, host.width, host.height};
  if (whole) parts = std::span<const Rect>(&all, 1);
  std::vector<SDL_Rect> sent;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (whole) FillBlack(surface, target);
  for (const Rect& part : parts) {
    const Rect area = OutputOf(part, target, host.width, host.height);
    if (area.w <= 0 || area.h <= 0) continue;
    ScaleInto(Shown(), target, area, colours, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4);
    sent.push_back({area.x, area.y, area.w, area.h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(host.window);
    host.drawnSurface = surface;
  } else if (!sent.empty()) {
    SDL_UpdateWindowSurfaceRects(host.window, sent.data(), int(sent.size()));
  }
}

// The X server scales the picture: only the changed parts of the 640x480 picture go to it, placed
// for the window's size as the X server last told it.
void DrawToX(std::span<const Rect> parts, bool whole) {
  const SdlHost& host = Host();
  int w = host.xWidth, h = host.xHeight;
  if (w <= 0 || h <= 0) SDL_GetWindowSize(host.window, &w, &h);
  DrawXPicture(Shown(), parts, whole, w, h);
}

// The smallest rectangle holding all the parts.
Rect Bounds(std::span<const Rect> parts) {
  Rect r;
  for (const Rect& p : parts) {
    if (p.w <= 0 || p.h <= 0) continue;
    if (r.w == 0) {
      r = p;
      continue;
    }
    const int x1 = std::min(r.x, p.x), y1 = std::min(r.y, p.y);
    const int x2 = std::max(r.x + r.w, p.x + p.w), y2 = std::max(r.y + r.h, p.y + p.h);
    r = {x1, y1, x2 - x1, y2 - y1};
  }
  return r;
}

void DrawToRenderer(Rect part, bool whole) {
  SdlHost& host = Host();
  if (whole) part = {0, 0, host.width, host.height};
  if (part.w > 0) {
    for (int y = part.y; y < part.y + part.h; ++y)
      for (int x = part.x; x < part.x + part.w; ++x) {
        const Rgb c = VgaPalette[host.shown[std::size_t(y) * std::size_t(host.width) + std::size_t(x)] & 0x0F];
        host.argb[std::size_t(y) * std::size_t(host.width) + std::size_t(x)] =
            0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
      }
    const SDL_Rect rect{part.x, part.y, part.w, part.h};
    SDL_UpdateTexture(host.texture, &rect, &host.argb[std::size_t(part.y) * std::size_t(host.width) + std::size_t(part.x)],
                      host.width * 4);
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(host.renderer, &outW, &outH);
  const Rect target = PictureTarget(outW, outH, host.width, host.height);
  const SDL_Rect to{target.x, target.y, target.w, target.h};
  SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
  SDL_RenderClear(host.renderer);
  SDL_RenderCopy(host.renderer, host.texture, nullptr, &to);
  SDL_RenderPresent(host.renderer);
}

}  // namespace

void Draw(std::span<const Rect> parts) {
  SdlHost& host = Host();
  if (host.window == nullptr || !host.havePicture) return;
  const bool whole = host.stale;
  host.stale = false;
  if (!whole && parts.empty()) return;
  if (XPictureOpen())
    DrawToX(parts, whole);
  else if (host.renderer != nullptr)
    DrawToRenderer(Bounds(parts), whole);  // the renderer presents the whole window each time
  else
    DrawToSurface(parts, whole);
}

void Redraw() {
  Host().stale = true;
  Draw({});
}


namespace {

// The screen the window is on: as the full-screen window last covered it (it follows a change of
// the resolution), else as SDL knows it.
Rect CurrentScreen(int display) {
  SdlHost& host = Host();
  if (host.screen.w > 0) return host.screen;
  SDL_Rect bounds{0, 0, host.width, host.height};
  SDL_GetDisplayBounds(display, &bounds);
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

}  // namespace

// Sizes the window to the largest whole multiple of the picture that fits the usable desktop with
// the window frame, centred on the screen. The frame is known only once the window manager has
// decorated the window, so this runs again on the window's next events until the frame is known.
void FitToScreen() {
  SdlHost& host = Host();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(host.window));
  const Rect screen = CurrentScreen(display);
  SDL_Rect usable{screen.x, screen.y, screen.w, screen.h};
  SDL_GetDisplayUsableBounds(display, &usable);
  Frame frame;
  if (SDL_GetWindowBordersSize(host.window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
  const bool frameKnown = frame.top + frame.left + frame.bottom + frame.right > 0;
  if (frameKnown) host.frame = frame;
  if (frameKnown || --host.fitTries <= 0) host.fitTries = 0;
  const Rect fit = FitWindow(screen, {usable.x, usable.y, usable.w, usable.h}, frame, host.width, host.height);
  if (fit.w == 0) {  // no room for the picture in a window with its frame: the whole picture stays shown
    ShowFullScreen(true);
    Redraw();
    return;
  }
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(host.window, &w, &h);
  SDL_GetWindowPosition(host.window, &x, &y);
  if (w == fit.w && h == fit.h && x == fit.x && y == fit.y) return;
  SDL_SetWindowSize(host.window, fit.w, fit.h);
  SDL_SetWindowPosition(host.window, fit.x, fit.y);
}

// Full screen, or a window (FitToScreen). Without a window manager nobody acts on a request for
// full screen: the window itself is then made to cover the screen.
void ShowFullScreen(bool on) {
  SdlHost& host = Host();
  host.fullScreen = host.wantFullScreen = on;
  host.fitTries = 0;
  if (host.managed) {
    SDL_SetWindowFullscreen(host.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (on) {
    const Rect screen = CurrentScreen(std::max(0, SDL_GetWindowDisplayIndex(host.window)));
    SDL_SetWindowPosition(host.window, screen.x, screen.y);
    SDL_SetWindowSize(host.window, screen.w, screen.h);
  }
  if (!on) {
    host.fitTries = FitTries;
    FitToScreen();
  }
}

namespace {

// Whether a window at factor 1 fits the usable screen with its frame: the frame the window manager
// last told, or before it has told one (which it does only once the window is a window), at least
// a pixel of frame on every side where a window manager runs. So a screen of just 640x480 keeps
// the picture full screen rather than push its bottom off the screen.
bool RoomForWindow() {
  SdlHost& host = Host();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(host.window));
  const Rect screen = CurrentScreen(display);
  SDL_Rect usable{screen.x, screen.y, screen.w, screen.h};
  SDL_GetDisplayUsableBounds(display, &usable);
  const bool frameKnown = host.frame.top + host.frame.left + host.frame.bottom + host.frame.right > 0;
  const Frame frame = frameKnown || !host.managed ? host.frame : Frame{1, 1, 1, 1};
  return FitWindow(screen, {usable.x, usable.y, usable.w, usable.h}, frame, host.width, host.height).w > 0;
}

}  // namespace

// Many switches asked for at once (a burst of F11) become the one they come to: each switch is
// worked through by the window manager, and a window drawn while it is still at it is drawn for the
// wrong size.
void ApplyFullScreen() {
  SdlHost& host = Host();
  if (host.window == nullptr || host.wantFullScreen == host.fullScreen) return;
  if (!host.wantFullScreen && !RoomForWindow()) {
    host.wantFullScreen = true;
    return;
  }
  ShowFullScreen(host.wantFullScreen);
  Redraw();
}

// While full screen, the window covers the screen: its size is the screen's, also after the
// resolution changed.
void NoteScreen() {
  SdlHost& host = Host();
  if (!host.fullScreen) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(host.window, &x, &y);
  SDL_GetWindowSize(host.window, &w, &h);
  if (w >= host.width && h >= host.height) host.screen = {x, y, w, h};
}

// Whether a window manager runs on the window's X display (it announces itself on the root window);
// every other video driver has a compositor.
bool WindowManaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                       &type, &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    return got == Success && type != None && count > 0;
  }
#endif
  return true;
}
