// The window and its picture: a device-independent bitmap of palette indices with the 16 colours
// as its colour table, drawn at the largest whole factor with StretchDIBits, only the changed part
// each time. Full screen is a borderless window covering the monitor; the window is the largest
// whole multiple of the picture that fits the work area and can be made no smaller than the
// picture. Key messages go to win32_keys.h; the window's own menu is never opened by a key.
#include <algorithm>
#include <string>

#include "palette.h"
#include "win32_host.h"

namespace {

constexpr const wchar_t* ClassName = L"TurnwiseWindow";
constexpr const wchar_t* WindowTitle = L"Turnwise V1.0";
constexpr int IconResource = 1;           // the program's icon in its resources
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD FullScreenStyle = WS_POPUP;
constexpr LPARAM ExtendedKeyBit = LPARAM(1) << 24;
constexpr LPARAM PreviousStateBit = LPARAM(1) << 30;
constexpr UINT DeadKeyBit = 0x80000000u;  // MapVirtualKey marks a dead key's character so

struct PaletteInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[PaletteSize];
};
PaletteInfo dibInfo;

void MakeDibInfo() {
  Win32Host& host = Host();
  dibInfo = PaletteInfo{};
  dibInfo.header.biSize = sizeof(BITMAPINFOHEADER);
  dibInfo.header.biWidth = host.width;
  dibInfo.header.biHeight = host.height;  // bottom row first
  dibInfo.header.biPlanes = 1;
  dibInfo.header.biBitCount = 8;
  dibInfo.header.biCompression = BI_RGB;
  dibInfo.header.biClrUsed = PaletteSize;
  for (int i = 0; i < PaletteSize; ++i)
    dibInfo.colours[i] = RGBQUAD{VgaPalette[i].b, VgaPalette[i].g, VgaPalette[i].r, 0};
}

Rect ClientRect() {
  RECT r{};
  GetClientRect(Host().window, &r);
  return {0, 0, int(r.right - r.left), int(r.bottom - r.top)};
}

Rect Target() {
  const Win32Host& host = Host();
  const Rect client = ClientRect();
  return PictureTarget(client.w, client.h, host.width, host.height);
}

// The picture pixels shown in the output area `area` (inside target).
Rect PictureOf(Rect area, Rect target, int picW, int picH) {
  if (target.w <= 0 || target.h <= 0) return {};
  const int x0 = std::clamp(int((long long)(area.x - target.x) * picW / target.w), 0, picW);
  const int y0 = std::clamp(int((long long)(area.y - target.y) * picH / target.h), 0, picH);
  const int x1 = std::clamp(int(((long long)(area.x + area.w - target.x) * picW + target.w - 1) / target.w), 0, picW);
  const int y1 = std::clamp(int(((long long)(area.y + area.h - target.y) * picH + target.h - 1) / target.h), 0, picH);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Paints the part of the output given: black around the picture, the picture pixels that fall there.
void Paint(HDC dc, Rect area) {
  const Win32Host& host = Host();
  const Rect client = ClientRect();
  const Rect target = PictureTarget(client.w, client.h, host.width, host.height);
  const RECT borders[] = {
      {0, 0, client.w, target.y},
      {0, target.y + target.h, client.w, client.h},
      {0, target.y, target.x, target.y + target.h},
      {target.x + target.w, target.y, client.w, target.y + target.h},
  };
  for (const RECT& r : borders)
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!host.havePicture) {
    const RECT all{target.x, target.y, target.x + target.w, target.y + target.h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  const int left = std::max(area.x, target.x), top = std::max(area.y, target.y);
  const int right = std::min(area.x + area.w, target.x + target.w), bottom = std::min(area.y + area.h, target.y + target.h);
  if (right <= left || bottom <= top) return;
  const Rect part = PictureOf({left, top, right - left, bottom - top}, target, host.width, host.height);
  if (part.w <= 0 || part.h <= 0) return;
  const Rect out = OutputOf(part, target, host.width, host.height);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, out.x, out.y, out.w, out.h, part.x, host.height - part.y - part.h, part.w, part.h, host.bits.data(),
                reinterpret_cast<const BITMAPINFO*>(&dibInfo), DIB_RGB_COLORS, SRCCOPY);
}

void OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Host().window, &ps);
  Paint(dc, {int(ps.rcPaint.left), int(ps.rcPaint.top), int(ps.rcPaint.right - ps.rcPaint.left),
             int(ps.rcPaint.bottom - ps.rcPaint.top)});
  EndPaint(Host().window, &ps);
}

// The DPI-aware frame functions where Windows has them (10, version 1607 on), the plain ones before.
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using DpiForWindow = UINT(WINAPI*)(HWND);

Frame WindowFrame() {
  static const HMODULE user = GetModuleHandleW(L"user32.dll");
  static const auto adjust = reinterpret_cast<AdjustForDpi>(
      reinterpret_cast<void*>(GetProcAddress(user, "AdjustWindowRectExForDpi")));
  static const auto dpiOf = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
  RECT r{0, 0, 0, 0};
  if (adjust != nullptr && dpiOf != nullptr)
    adjust(&r, WindowStyle, FALSE, 0, dpiOf(Host().window));
  else
    AdjustWindowRectEx(&r, WindowStyle, FALSE, 0);
  return {int(-r.top), int(-r.left), int(r.bottom), int(r.right)};
}

struct Screen {
  Rect whole, usable;
};

Screen MonitorOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& m = info.rcMonitor;
  const RECT& w = info.rcWork;
  return {{int(m.left), int(m.top), int(m.right - m.left), int(m.bottom - m.top)},
          {int(w.left), int(w.top), int(w.right - w.left), int(w.bottom - w.top)}};
}

// Places the window: covering its monitor, or at the largest whole factor that fits the work area.
// Where not even factor 1 fits with the frame (a monitor of 640x480), it stays full screen: the
// whole picture stays shown. The size is set before the style changes and once more after it
// (Wine otherwise keeps an old size).
void Place() {
  Win32Host& host = Host();
  const Screen screen = MonitorOf(host.window);
  Rect outer = screen.whole;
  if (!host.fullScreen) {
    const Frame frame = WindowFrame();
    const Rect inside = FitWindow(screen.whole, screen.usable, frame, host.width, host.height);
    if (inside.w > 0)
      outer = {inside.x - frame.left, inside.y - frame.top, inside.w + frame.left + frame.right,
               inside.h + frame.top + frame.bottom};
    else
      host.fullScreen = true;
  }
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(host.window, nullptr, outer.x, outer.y, outer.w, outer.h, flags);
  SetWindowLongPtrW(host.window, GWL_STYLE, LONG_PTR((host.fullScreen ? FullScreenStyle : WindowStyle) | WS_VISIBLE));
  SetWindowPos(host.window, nullptr, outer.x, outer.y, outer.w, outer.h, flags | SWP_FRAMECHANGED);
  InvalidateRect(host.window, nullptr, FALSE);
}

void Take(const Win32Outcome& outcome) {
  Win32Host& host = Host();
  KeyboardTake(outcome.input);
  if (outcome.close) host.quit = true;
  if (outcome.toggleFullScreen) {
    host.fullScreen = !host.fullScreen;
    Place();
  }
}

void WindowChange(Win32WindowEvent event) {
  Take(Win32WindowChange(Host().keys, event, (GetAsyncKeyState(VK_MENU) & 0x8000) != 0));
}

std::string Utf8Of(const wchar_t* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    char32_t c = char32_t(text[i]);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Whether the next message is the right Alt's press at the same moment: the left Ctrl Windows sends with AltGr.
bool AltGrFollows() {
  MSG next;
  if (!PeekMessageW(&next, Host().window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) return false;
  return (next.message == WM_KEYDOWN || next.message == WM_SYSKEYDOWN) && next.wParam == VK_MENU &&
         (next.lParam & ExtendedKeyBit) != 0 && next.time == DWORD(GetMessageTime());
}

void OnKey(WPARAM wParam, LPARAM lParam, bool down) {
  Win32Key key;
  key.down = down;
  key.vk = std::uint16_t(wParam);
  key.scan = std::uint8_t((lParam >> 16) & 0xFF);
  key.extended = (lParam & ExtendedKeyBit) != 0;
  key.repeat = down && (lParam & PreviousStateBit) != 0;
  key.printed = char32_t(MapVirtualKeyW(UINT(wParam), MAPVK_VK_TO_CHAR) & ~DeadKeyBit & 0xFFFF);
  key.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (down && key.vk == VK_CONTROL && !key.extended) key.madeUpCtrl = AltGrFollows();
  if (down) {
    BYTE state[256];
    wchar_t text[8];
    if (GetKeyboardState(state)) {
      const UINT scan = UINT(key.scan) | (key.extended ? 0xE000u : 0u);
      const int length = ToUnicode(UINT(wParam), scan, state, text, int(std::size(text)), 0);
      if (length > 0) {
        key.textCame = true;
        key.text = Utf8Of(text, length);
      }
    }
  }
  Take(TranslateWin32Key(Host().keys, key));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Host& host = Host();
  if (window != host.window) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(wParam, lParam, true); return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: OnKey(wParam, lParam, false); return 0;
    case WM_SYSCHAR:
    case WM_CHAR: return 0;  // text is taken from the key messages (VK_PACKET's in HandleMessage)
    case WM_SYSCOMMAND:
      // No key opens the window's menu (F10, Alt, Alt+Space are the program's).
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      if ((wParam & 0xFFF0) == SC_MOVE || (wParam & 0xFFF0) == SC_SIZE) WindowChange(Win32WindowUsed);
      break;
    case WM_CLOSE: host.quit = true; return 0;
    case WM_ENDSESSION:
      if (wParam) host.quit = true;
      return 0;
    case WM_KILLFOCUS: WindowChange(Win32FocusLost); return 0;
    case WM_SETFOCUS: WindowChange(Win32FocusGained); return 0;
    case WM_ENTERSIZEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN: WindowChange(Win32WindowUsed); break;
    case WM_SIZE:
      WindowChange(Win32WindowUsed);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI (or its DPI changed): the window takes the rectangle
      // Windows suggests, which keeps it under the pointer while it is dragged; full screen covers
      // the monitor it is on now.
      if (host.fullScreen) {
        Place();
        return 0;
      }
      const RECT& r = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DISPLAYCHANGE: Place(); return 0;
    case WM_GETMINMAXINFO: {
      // The window keeps the whole picture: no smaller than the picture with its frame.
      const Frame frame = WindowFrame();
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize.x = host.width + frame.left + frame.right;
      info->ptMinTrackSize.y = host.height + frame.top + frame.bottom;
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: OnPaint(); return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool MakeWindow() {
  Win32Host& host = Host();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconResource));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconResource), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  wc.hbrBackground = nullptr;
  wc.lpszClassName = ClassName;
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  // Where Windows places a new window (the monitor the program was started from), not yet shown.
  host.fullScreen = true;
  host.window = CreateWindowExW(0, ClassName, WindowTitle, WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  return host.window != nullptr;
}

Rect WindowMonitor() { return MonitorOf(Host().window).whole; }

void ShowHostWindow() {
  Win32Host& host = Host();
  MakeDibInfo();
  Place();
  ShowWindow(host.window, SW_SHOW);
  SetForegroundWindow(host.window);
  SetFocus(host.window);
  UpdateWindow(host.window);
}

void HandleMessage(const MSG& msg) {
  Win32Host& host = Host();
  DispatchMessageW(&msg);
  // VK_PACKET brings a character without a key: TranslateMessage posts it as WM_CHAR, taken here.
  if (msg.hwnd != host.window || msg.message != WM_KEYDOWN || msg.wParam != VK_PACKET) return;
  TranslateMessage(&msg);
  MSG text;
  while (host.window != nullptr && PeekMessageW(&text, host.window, WM_CHAR, WM_CHAR, PM_REMOVE))
    Take(Win32PacketText(host.keys, std::uint16_t(text.wParam)));
}

void DestroyHostWindow() {
  Win32Host& host = Host();
  if (host.window == nullptr) return;
  const HWND window = host.window;
  host.window = nullptr;
  DestroyWindow(window);
}

void ShowPart(Rect part) {
  Win32Host& host = Host();
  if (host.window == nullptr || part.w <= 0 || part.h <= 0) return;
  const Rect out = OutputOf(part, Target(), host.width, host.height);
  if (out.w <= 0 || out.h <= 0) return;
  const RECT r{out.x, out.y, out.x + out.w, out.y + out.h};
  InvalidateRect(host.window, &r, FALSE);
  UpdateWindow(host.window);
}
