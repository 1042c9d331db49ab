#include "x11_picture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "palette.h"

namespace {

struct XPicture {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  int width = 0, height = 0;
  unsigned long pixels[PaletteSize] = {};  // palette index i as a pixel of the window's visual
  XImage* rows = nullptr;   // a few rows scaled by the program, in the window's visual
  // Served by the X Rendering Extension:
  unsigned long picturePixels[PaletteSize] = {};  // palette index i as a pixel of the image below
  XImage* image = nullptr;  // the picture as 32-bit pixels
  Pixmap pixmap = 0;        // the picture at its own size, on the server
  GC pixmapGc = nullptr;    // for the pixmap, whose depth (24) may not be the window's
  Picture source = 0, target = 0;
  Rect placed;              // where the source's transform puts the picture in the window
  // The image in memory shared with the server (a local display): a changed part then goes to the
  // pixmap as a short request, not through the connection, and all of a picture's requests in one
  // write. Its pixels are written only once the server has taken the last ones sent.
  XShmSegmentInfo shared{};
  bool sharedAttached = false;
  bool sharedSent = false;  // requests that read the shared pixels may still be waiting
  // Plain: the window's visual and depth; colours allocated in its colour map, freed with it.
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colourMap = 0;
  bool allocated = false;
};

XPicture& State() {
  static XPicture state;
  return state;
}

// The X errors of the requests made while one is trapped (the first error's code), instead of
// Xlib's default handler, which ends the process. The one handler in use is restored afterwards.
int trappedError = 0;
int TrapError(Display*, XErrorEvent* error) {
  if (trappedError == 0) trappedError = error->error_code;
  return 0;
}

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);  // earlier requests' errors are not ours
    trappedError = 0;
    previous_ = XSetErrorHandler(TrapError);
  }
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  bool Failed() {  // every request so far has been answered; true if one failed
    XSync(display_, False);
    return trappedError != 0;
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// A channel of 8 bits (0..255) placed under a mask of a true-colour visual or a direct format:
// its top bits, as the server's own conversions keep them.
unsigned long Channel(unsigned value, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long v = bits >= 8 ? (unsigned long)value << (bits - 8) : (unsigned long)value >> (8 - bits);
  return (v << shift) & mask;
}

// The byte order the program's own 32-bit pixels have in memory; Xlib converts an image of this
// order to the server's as it sends it.
int NativeByteOrder() { return std::endian::native == std::endian::little ? LSBFirst : MSBFirst; }

void FreeServed(XPicture& s) {
  if (s.target != 0) XRenderFreePicture(s.display, s.target);
  if (s.source != 0) XRenderFreePicture(s.display, s.source);
  if (s.pixmapGc != nullptr) XFreeGC(s.display, s.pixmapGc);
  if (s.pixmap != 0) XFreePixmap(s.display, s.pixmap);
  s.target = s.source = 0;
  s.pixmapGc = nullptr;
  s.pixmap = 0;
}

void FreeSharedImage(XPicture& s) {
  if (!s.sharedAttached) return;
  XShmDetach(s.display, &s.shared);
  XSync(s.display, False);
  s.image->data = nullptr;
  shmdt(s.shared.shmaddr);
  s.sharedAttached = false;
}

void FreeAll(XPicture& s) {
  FreeServed(s);
  if (s.allocated) XFreeColors(s.display, s.colourMap, s.pixels, PaletteSize, 0);
  if (s.gc != nullptr) XFreeGC(s.display, s.gc);
  FreeSharedImage(s);
  if (s.image != nullptr) XDestroyImage(s.image);  // frees the pixels too (not the shared ones)
  if (s.rows != nullptr) XDestroyImage(s.rows);
  s = XPicture{};
}

// The picture's image in shared memory, where the display is local and lets the program attach it;
// false (nothing kept) otherwise.
bool OpenSharedImage(XPicture& s, const XWindowAttributes& attributes) {
  if (!XShmQueryExtension(s.display)) return false;
  XImage* image = XShmCreateImage(s.display, attributes.visual, 24, ZPixmap, nullptr, &s.shared, unsigned(s.width),
                                  unsigned(s.height));
  if (image == nullptr) return false;
  if (image->bits_per_pixel != 32 || image->bytes_per_line != s.width * 4) {
    XDestroyImage(image);
    return false;
  }
  s.shared.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(s.height), IPC_CREAT | 0600);
  if (s.shared.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  s.shared.shmaddr = image->data = static_cast<char*>(shmat(s.shared.shmid, nullptr, 0));
  s.shared.readOnly = True;
  bool attached = false;
  if (s.shared.shmaddr != reinterpret_cast<char*>(-1)) {
    ErrorTrap trap(s.display);
    attached = XShmAttach(s.display, &s.shared) && !trap.Failed();
  }
  shmctl(s.shared.shmid, IPC_RMID, nullptr);  // gone once both sides have let go of it
  if (!attached) {
    if (s.shared.shmaddr != reinterpret_cast<char*>(-1)) shmdt(s.shared.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  s.image = image;
  s.sharedAttached = true;
  return true;
}

// The server draws the picture: a pixmap of the picture's size in the standard 24-bit format,
// pictures of it and of the window. False when the extension or a format is missing or the server
// refuses a request.
bool OpenServed(XPicture& s, const XWindowAttributes& attributes) {
  int event = 0, error = 0;
  const int visualClass = attributes.visual->c_class;
  if (visualClass != TrueColor && visualClass != DirectColor) return false;
  if (!XRenderQueryExtension(s.display, &event, &error)) return false;
  XRenderPictFormat* windowFormat = XRenderFindVisualFormat(s.display, attributes.visual);
  XRenderPictFormat* pictureFormat = XRenderFindStandardFormat(s.display, PictStandardRGB24);
  if (windowFormat == nullptr || pictureFormat == nullptr || pictureFormat->type != PictTypeDirect) return false;
  if (!OpenSharedImage(s, attributes)) {
    char* pixels = static_cast<char*>(std::calloc(std::size_t(s.width) * std::size_t(s.height), 4));
    if (pixels == nullptr) return false;
    s.image = XCreateImage(s.display, nullptr, 24, ZPixmap, 0, pixels, unsigned(s.width), unsigned(s.height), 32,
                           s.width * 4);
    if (s.image == nullptr) {
      std::free(pixels);
      return false;
    }
  }
  s.image->byte_order = NativeByteOrder();  // the pixels are written below as native 32-bit words
  const XRenderDirectFormat& d = pictureFormat->direct;
  for (int i = 0; i < PaletteSize; ++i)
    s.picturePixels[i] = Channel(VgaPalette[i].r, (unsigned long)d.redMask << d.red) |
                  Channel(VgaPalette[i].g, (unsigned long)d.greenMask << d.green) |
                  Channel(VgaPalette[i].b, (unsigned long)d.blueMask << d.blue);
  ErrorTrap trap(s.display);
  s.pixmap = XCreatePixmap(s.display, s.window, unsigned(s.width), unsigned(s.height), 24);
  s.pixmapGc = XCreateGC(s.display, s.pixmap, 0, nullptr);
  s.source = XRenderCreatePicture(s.display, s.pixmap, pictureFormat, 0, nullptr);
  s.target = XRenderCreatePicture(s.display, s.window, windowFormat, 0, nullptr);
  XRenderSetPictureFilter(s.display, s.source, FilterNearest, nullptr, 0);
  if (!trap.Failed()) return true;
  FreeServed(s);  // under the trap: what was never made is refused quietly
  FreeSharedImage(s);
  if (s.image != nullptr) XDestroyImage(s.image);
  s.image = nullptr;
  return false;
}

// The program scales: pixels in the window's visual, from its masks or allocated in its colour map.
bool OpenPlain(XPicture& s, const XWindowAttributes& attributes) {
  Visual* visual = attributes.visual;
  if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
    for (int i = 0; i < PaletteSize; ++i)
      s.pixels[i] = Channel(VgaPalette[i].r, visual->red_mask) | Channel(VgaPalette[i].g, visual->green_mask) |
                    Channel(VgaPalette[i].b, visual->blue_mask);
  } else {
    // The window shows the screen's default colour map where it can, which every screenshot and a
    // desktop without a colour-map manager show; the sixteen colours are allocated there.
    Colormap map = attributes.colormap;
    const Screen* screen = attributes.screen;
    if (visual == DefaultVisualOfScreen(screen)) {
      map = DefaultColormapOfScreen(screen);
      XSetWindowColormap(s.display, s.window, map);
    }
    for (int i = 0; i < PaletteSize; ++i) {
      XColor colour{};
      colour.red = std::uint16_t(VgaPalette[i].r * 257);
      colour.green = std::uint16_t(VgaPalette[i].g * 257);
      colour.blue = std::uint16_t(VgaPalette[i].b * 257);
      if (!XAllocColor(s.display, map, &colour)) {
        if (i > 0) XFreeColors(s.display, map, s.pixels, i, 0);
        return false;
      }
      s.pixels[i] = colour.pixel;
    }
    s.colourMap = map;
    s.allocated = true;
  }
  return true;
}

// The rows the program scales: at least `w` x `h` pixels of the window's depth.
bool PlainBuffer(XPicture& s, int w, int h) {
  if (s.rows != nullptr && s.rows->width >= w && s.rows->height >= h) return true;
  if (s.rows != nullptr) XDestroyImage(s.rows);
  s.rows = nullptr;
  XImage* image = XCreateImage(s.display, s.visual, unsigned(s.depth), ZPixmap, 0, nullptr,
                               unsigned(w), unsigned(h), 32, 0);
  if (image == nullptr) return false;
  image->data = static_cast<char*>(std::calloc(std::size_t(image->bytes_per_line) * std::size_t(h), 1));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return false;
  }
  s.rows = image;
  return true;
}

// Sets the source's transform so that window pixels inside target sample the picture at the
// nearest pixel: a plain scale, which the server draws on its fast path. The server finds the
// picture pixel of the first output pixel's centre and adds the step for each pixel after it; at a
// whole factor f every centre lies 1/(2f) of a picture pixel from the nearest pixel edge, so what
// the step's rounding to 16.16 accumulates over a row must stay below that. Rounded to the nearest
// (not truncated), the step errs by at most 2^-17 and, for each whole factor up to
// MaxExactStepFactor (18), by so little that even over the 640 f pixels of a row each output pixel
// shows exactly the picture pixel it covers (exact for 1, 2, 4, 8 and 16; tests/host follows the
// server's arithmetic factor by factor). Beyond it the program scales the picture itself.
void SetTransform(XPicture& s, Rect target) {
  XTransform t{};
  t.matrix[0][0] = ScaleStep(s.width, target.w);
  t.matrix[1][1] = ScaleStep(s.height, target.h);
  t.matrix[2][2] = XDoubleToFixed(1);
  XRenderSetPictureTransform(s.display, s.source, &t);
  s.placed = target;
}

bool Same(Rect a, Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void DrawServed(XPicture& s, const PictureImage& picture, Rect part, Rect target) {
  if (s.sharedSent) {  // the server may not have read the shared pixels of the last picture yet
    XSync(s.display, False);
    s.sharedSent = false;
  }
  auto* row = reinterpret_cast<std::uint32_t*>(s.image->data);
  for (int y = part.y; y < part.y + part.h; ++y)
    for (int x = part.x; x < part.x + part.w; ++x)
      row[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] =
          std::uint32_t(s.picturePixels[picture.pixels[y * picture.stride + x] & 0x0F]);
  if (s.sharedAttached)
    XShmPutImage(s.display, s.pixmap, s.pixmapGc, s.image, part.x, part.y, part.x, part.y, unsigned(part.w),
                 unsigned(part.h), False);
  else
    XPutImage(s.display, s.pixmap, s.pixmapGc, s.image, part.x, part.y, part.x, part.y, unsigned(part.w),
              unsigned(part.h));
  const Rect area = OutputOf(part, target, s.width, s.height);
  if (area.w > 0 && area.h > 0)
    XRenderComposite(s.display, PictOpSrc, s.source, None, s.target, area.x - target.x, area.y - target.y, 0, 0,
                     area.x, area.y, unsigned(area.w), unsigned(area.h));
}

// Scales the part into the buffer one picture row at a time (each output row once, the copies of
// a row by memory copy) and sends the rows.
void DrawPlain(XPicture& s, const PictureImage& picture, Rect part, Rect target) {
  const Rect area = OutputOf(part, target, s.width, s.height);
  if (area.w <= 0 || area.h <= 0) return;
  const int rowsPerPixel = std::max(1, (target.h + s.height - 1) / s.height);
  if (!PlainBuffer(s, area.w, rowsPerPixel)) return;
  XImage* image = s.rows;
  for (int oy = area.y; oy < area.y + area.h;) {
    const int sy = int(std::int64_t(oy - target.y) * s.height / target.h);
    int rows = 0;  // the output rows showing picture row sy
    while (oy + rows < area.y + area.h && int(std::int64_t(oy + rows - target.y) * s.height / target.h) == sy) ++rows;
    const std::uint8_t* source = picture.pixels + std::size_t(sy) * std::size_t(picture.stride);
    for (int i = 0; i < area.w; ++i)
      XPutPixel(image, i, 0, s.pixels[source[std::int64_t(area.x + i - target.x) * s.width / target.w] & 0x0F]);
    for (int r = 1; r < rows; ++r)
      std::copy(image->data, image->data + image->bytes_per_line, image->data + std::size_t(r) * image->bytes_per_line);
    XPutImage(s.display, s.window, s.gc, image, 0, 0, area.x, oy, unsigned(area.w), unsigned(rows));
    oy += rows;
  }
}

void FillBorders(XPicture& s, Rect target, int windowW, int windowH) {
  const XRectangle borders[] = {
      {0, 0, std::uint16_t(windowW), std::uint16_t(target.y)},
      {0, std::int16_t(target.y + target.h), std::uint16_t(windowW), std::uint16_t(windowH - target.y - target.h)},
      {0, std::int16_t(target.y), std::uint16_t(target.x), std::uint16_t(target.h)},
      {std::int16_t(target.x + target.w), std::int16_t(target.y), std::uint16_t(windowW - target.x - target.w),
       std::uint16_t(target.h)},
  };
  if (s.source != 0) {
    const XRenderColor black{0, 0, 0, 0xFFFF};
    for (const XRectangle& r : borders)
      if (r.width > 0 && r.height > 0)
        XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, r.x, r.y, r.width, r.height);
    return;
  }
  XSetForeground(s.display, s.gc, s.pixels[0]  /* black */);
  for (const XRectangle& r : borders)
    if (r.width > 0 && r.height > 0) XFillRectangle(s.display, s.window, s.gc, r.x, r.y, r.width, r.height);
}

}  // namespace

bool OpenXPicture(Display* display, Window window, int width, int height) {
  CloseXPicture();
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XPicture& s = State();
  s.display = display;
  s.window = window;
  s.width = width;
  s.height = height;
  s.visual = attributes.visual;
  s.depth = attributes.depth;
  {
    ErrorTrap trap(display);
    s.gc = XCreateGC(display, window, 0, nullptr);
    if (trap.Failed()) {
      s.gc = nullptr;
      s = XPicture{};
      return false;
    }
  }
  // Served where it can be, with the window's own pixels beside for the factors beyond those the
  // server scales exactly (a true- or direct-colour visual: from its masks, nothing allocated).
  if (OpenServed(s, attributes)) {
    OpenPlain(s, attributes);
    return true;
  }
  if (OpenPlain(s, attributes)) return true;
  ErrorTrap trap(display);
  FreeAll(s);
  return false;
}

void CloseXPicture() {
  XPicture& s = State();
  if (s.display != nullptr) FreeAll(s);
}

bool XPictureOpen() { return State().display != nullptr; }

void DrawXPicture(const PictureImage& picture, std::span<const Rect> parts, bool whole, int windowW, int windowH) {
  XPicture& s = State();
  if (s.display == nullptr || picture.width != s.width || picture.height != s.height) return;
  const Rect target = PictureTarget(windowW, windowH, s.width, s.height);
  if (target.w <= 0) return;
  const bool served = s.source != 0 && target.w <= s.width * MaxExactStepFactor;
  if (served && !Same(target, s.placed)) SetTransform(s, target);
  const Rect all{0, 0, s.width, s.height};
  for (const Rect& part : whole ? std::span<const Rect>(&all, 1) : parts) {
    if (part.w <= 0 || part.h <= 0) continue;
    if (served)
      DrawServed(s, picture, part, target);
    else
      DrawPlain(s, picture, part, target);
  }
  if (whole) FillBorders(s, target, windowW, windowH);
  if (served && s.sharedAttached) s.sharedSent = true;
  XFlush(s.display);
}
