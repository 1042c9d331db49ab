// The browser host: the picture on the page's 2D canvas <canvas id="screen">, the PC keyboard made
// from the canvas's keydown and keyup events (web_keys.h): keys reach the program while the canvas
// has the focus (the page's on-screen keys send theirs to the canvas too).
//
//   Implements                                       Does not implement
//   - the page's full screen on F11 and Alt+Enter    - a quit from outside: a page has no close
//     where the page may go full screen                of its own; the end of the program is told
//   - scaling to the page (index.html fits it)       - the text console: its lines go to the
//   - the lone Alt; Alt lost with the focus is none    page's log
//   - keys by what the browser reports (web_keys);
//     the browser's own keys left to it
//   - the text of the picture for the page
//   - the calculation a form shows, for the
//     page's answer
//   - the end of the program told to the page
//
// Built with emscripten and ASYNCIFY: a wait for input suspends the program until a key handler
// resolves the promise it waits on, so a waiting page runs no code. F11 and Alt+Enter never reach
// the program.
//
// The page learns what happens through Module.onTurnwise(what, value), if it defines it:
// PagePresented (value: pictures so far; a picture like the one before is not painted again nor
// told), PageWaiting (value: key events received so far; the program now waits with every one of
// them handled), PageEnded (value: the exit code); the text of the picture through
// Module.onTurnwiseText(lines, showing), one line per row (page_text.h), made from the picture's runs
// once the page is idle again, so the picture itself is shown without delay, with the screen it
// shows (screen_picture.h's Showing); and the calculation whose result a form shows through
// Module.onTurnwiseCalculation(form, L, D, d, W, microhenry) (host.h's ShownCalculation; form 0 when
// the result is erased), for the answer the page has the calculator (turnwise-page-calc,
// page_calc.cpp) give.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "codepage437.h"
#include "host.h"
#include "page_text.h"
#include "palette.h"
#include "web_keys.h"

namespace {

constexpr int ScreenWidth = 640;   // the canvas's width and height attributes
constexpr int ScreenHeight = 480;
constexpr int BytesPerPixel = 4;   // RGBA, as ImageData holds it
constexpr std::uint8_t Opaque = 255;

enum PageNews : int { PagePresented = 1, PageWaiting = 2, PageEnded = 3 };

struct WebHost {
  bool open = false;
  WebHeldKeys held;
  std::vector<std::uint8_t> picture;  // the last picture presented, palette indices, to paint what changed
  std::vector<TextRun> runs;          // the text of the last picture presented
  Showing showing = ShowingNothing;   // and its screen
  bool textRead = false;              // text holds the page's text of runs
  std::string text;
  std::vector<std::uint8_t> rgba;     // the last picture presented, as the canvas takes it
  int presents = 0;
  int received = 0;                   // key events received since the display opened
};

WebHost& Host() {
  static WebHost host;
  return host;
}

// clang-format off
EM_JS(void, TellPage, (int what, int value), {
  if (typeof Module['onTurnwise'] === 'function') Module['onTurnwise'](what, value);
});

// Suspends the program until WakeProgram runs (from a key handler).
EM_ASYNC_JS(void, SleepUntilWoken, (), {
  await new Promise(function(resolve) { Module['turnwiseWake'] = resolve; });
});

// A page has no process to end: the ended program stays suspended on a promise nothing resolves
// (ending the runtime would throw out of that promise's continuation instead).
EM_ASYNC_JS(void, SleepForever, (), {
  await new Promise(function() {});
});

EM_JS(void, WakeProgram, (), {
  var wake = Module['turnwiseWake'];
  Module['turnwiseWake'] = null;
  if (wake) wake();
});

EM_JS(int, CanvasReady, (int width, int height), {
  var canvas = document.getElementById('screen');
  if (!canvas || !canvas.getContext) return 0;
  var context = canvas.getContext('2d', { alpha: false });
  if (!context) return 0;
  canvas.width = width;
  canvas.height = height;
  Module['turnwiseContext'] = context;
  return 1;
});

// Paints the rows from firstRow on of the picture in rgba.
EM_JS(void, PaintCanvas, (const std::uint8_t* rgba, int width, int height, int firstRow, int rows), {
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  Module['turnwiseContext'].putImageData(new ImageData(pixels, width, height), 0, 0, 0, firstRow, width, rows);
});

// A form's result is shown (form 0: erased again): its values, exactly, for the page's answer.
EM_JS(void, TellPageCalculation, (int form, double L, double D, double d, int W, double microhenry), {
  if (typeof Module['onTurnwiseCalculation'] === 'function') Module['onTurnwiseCalculation'](form, L, D, d, W, microhenry);
});

EM_JS(int, PageMayGoFullScreen, (), {
  return document.fullscreenEnabled === false ? 0 : 1;
});

// A new picture: the page asks for its text (turnwise_screen_text) once it is idle, once for any
// number of pictures in between.
EM_JS(void, OfferPageText, (), {
  if (typeof Module['onTurnwiseText'] !== 'function' || Module['turnwiseTextAsked']) return;
  Module['turnwiseTextAsked'] = true;
  setTimeout(function() {
    Module['turnwiseTextAsked'] = false;
    Module['onTurnwiseText'](UTF8ToString(Module['_turnwise_screen_text']()), Module['_turnwise_screen_showing']());
  }, 0);
});

// Runs inside the key handler, as the Fullscreen API wants; a refusal leaves the page as it is.
// In full screen Esc would leave it: where the browser offers the keyboard lock, Esc stays the
// program's (the browser then leaves full screen on a long press of Esc).
EM_JS(void, ToggleFullScreen, (), {
  var keyboard = navigator.keyboard;
  try {
    var done;
    if (document.fullscreenElement) {
      if (keyboard && keyboard.unlock) keyboard.unlock();
      done = document.exitFullscreen();
    } else {
      done = document.documentElement.requestFullscreen().then(function() {
        if (keyboard && keyboard.lock) return keyboard.lock(['Escape']);
      });
    }
    if (done && done.catch) done.catch(function() {});
  } catch (e) {
  }
});

EM_JS(void, PageConsoleWrite, (const char* text), {
  if (typeof Module['onTurnwiseConsole'] === 'function') Module['onTurnwiseConsole'](UTF8ToString(text));
});

EM_JS(void, PageConsoleClear, (), {
  if (typeof Module['onTurnwiseConsole'] === 'function') Module['onTurnwiseConsole'](null);
});
// clang-format on

WebPage PageNow() { return WebPage{PageMayGoFullScreen() != 0}; }

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void*) {
  WebHost& host = Host();
  if (!host.open) return EM_FALSE;
  WebKeyEvent k;
  k.kind = eventType == EMSCRIPTEN_EVENT_KEYDOWN ? WebKeyEvent::Down : WebKeyEvent::Up;
  k.key = e->key;
  k.code = e->code;
  k.shift = e->shiftKey;
  k.ctrl = e->ctrlKey;
  k.alt = e->altKey;
  k.meta = e->metaKey;
  ++host.received;
  const WebPage page = PageNow();
  if (IsFullScreenToggle(k) && page.fullScreenAllowed && !e->repeat) ToggleFullScreen();
  KeyboardTake(TranslateWebKey(host.held, k, page));
  WakeProgram();  // also after a key that brings the program nothing: the page then sees it taken
  return WebKeyLeftToBrowser(k, page) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  WebHost& host = Host();
  if (!host.open) return EM_FALSE;
  WebKeyEvent k;
  k.kind = WebKeyEvent::FocusLost;
  KeyboardTake(TranslateWebKey(host.held, k, PageNow()));
  WakeProgram();
  return EM_FALSE;
}

// The canvas's own keys: with the focus elsewhere on the page (the screen text, the on-screen
// keys) keys do what they do there. The canvas loses the focus also when the window does.
void Listen(bool on) {
  const char* const canvas = "#screen";
  emscripten_set_keydown_callback(canvas, nullptr, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_keyup_callback(canvas, nullptr, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_blur_callback(canvas, nullptr, EM_TRUE, on ? OnBlur : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on ? OnBlur : nullptr);
}

// The same text on the same screen as the last picture presented.
bool SameText(const WebHost& host, const ScreenPicture& shown) {
  const auto same = [](const TextRun& a, const TextRun& b) {
    return a.y == b.y && a.x == b.x && a.colour == b.colour && a.size == b.size && a.text == b.text && a.note == b.note;
  };
  return shown.showing == host.showing &&
         std::equal(host.runs.begin(), host.runs.end(), shown.runs.begin(), shown.runs.end(), same);
}

}  // namespace

void HostStartProcess() {}  // a page has no process of its own to set up

DisplayOpen HostOpenDisplay() {
  WebHost& host = Host();
  if (!CanvasReady(ScreenWidth, ScreenHeight)) return {DisplayNotFound};
  host = WebHost{};
  host.rgba.assign(std::size_t(ScreenWidth) * ScreenHeight * BytesPerPixel, Opaque);
  host.open = true;
  KeyboardReset();
  Listen(true);
  return {DisplayOk, ScreenWidth, ScreenHeight};
}

void HostCloseDisplay() {
  WebHost& host = Host();
  if (!host.open) return;
  Listen(false);
  host.open = false;
}

// Only the rows that changed are converted and painted; a picture like the last one with the same
// text and screen (a held key in a full field) is neither painted nor told.
void HostPresent(const ScreenPicture& shown) {
  WebHost& host = Host();
  const PictureImage& picture = shown.image;
  if (!host.open || picture.width != ScreenWidth || picture.height != ScreenHeight) return;
  const bool first = host.picture.empty();
  host.picture.resize(std::size_t(ScreenWidth) * ScreenHeight);
  int firstRow = picture.height, lastRow = -1;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = picture.pixels + std::size_t(y) * picture.stride;
    std::uint8_t* kept = host.picture.data() + std::size_t(y) * ScreenWidth;
    if (!first && std::equal(row, row + picture.width, kept)) continue;
    std::copy_n(row, picture.width, kept);
    firstRow = std::min(firstRow, y);
    lastRow = y;
    std::uint8_t* out = host.rgba.data() + std::size_t(y) * ScreenWidth * BytesPerPixel;
    for (int x = 0; x < picture.width; ++x) {
      const Rgb c = VgaPalette[row[x] & 0x0F];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
      *out++ = Opaque;
    }
  }
  if (lastRow < 0 && SameText(host, shown)) return;
  if (lastRow >= 0) PaintCanvas(host.rgba.data(), picture.width, picture.height, firstRow, lastRow - firstRow + 1);
  host.runs.assign(shown.runs.begin(), shown.runs.end());
  host.showing = shown.showing;
  host.textRead = false;
  TellPage(PagePresented, ++host.presents);
  OfferPageText();
}

// The text of the last picture, one line per row, for the page; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* turnwise_screen_text() {
  WebHost& host = Host();
  if (!host.textRead) {
    host.text.clear();
    for (const std::string& line : PageTextLines(host.runs)) host.text += line + "\n";
    host.textRead = true;
  }
  return host.text.c_str();
}

// Which screen the last picture shows (screen_picture.h's Showing), for the page's title.
extern "C" EMSCRIPTEN_KEEPALIVE int turnwise_screen_showing() { return Host().showing; }

// The key handlers hand every event to the keyboard as it comes: a wait finds them all there.
HostInput HostWaitInput() {
  WebHost& host = Host();
  if (!host.open) {
    PageConsoleWrite("turnwise: waiting for a key without a graphics screen\n");
    std::abort();
  }
  TellPage(PageWaiting, host.received);
  SleepUntilWoken();
  return InputKeys;
}

HostInput HostPumpInput() { return InputNone; }

void HostConsoleWrite(const std::string& text) { PageConsoleWrite(Cp437ToUtf8(text).c_str()); }

void HostConsoleClear() { PageConsoleClear(); }

void HostExit(int exitCode) {
  HostCloseDisplay();
  TellPage(PageEnded, exitCode);
  for (;;) SleepForever();
}

void HostShowCalculation(const ShownCalculation& shown) {
  TellPageCalculation(shown.form, shown.L, shown.D, shown.d, shown.W, shown.microhenry);
}
