// The Windows platform: a window showing the picture (win32_window.cpp), the PC keyboard made
// from key messages (win32_keys.h). Starts full screen; F11 and Alt+Enter switch between full
// screen and a window (where one fits with its frame) and never reach the program. Closing the window (its close box, Alt+F4,
// another program asking it to close, the session ending) ends the program as a confirmed quit
// does. A display smaller than 640 x 480 is handed to the program at its own size, which the
// start-up then refuses.
// The program is a window program without a console of its own: its console text goes to the
// standard output it was given (a pipe, a file) or the console of the command prompt that started
// it; with neither, text written before a failing end is shown in a message box.
// This file: the host interface, opening the display and the console.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codepage437.h"
#include "host.h"
#include "keyboard.h"
#include "win32_host.h"

namespace {

constexpr int ModeWidth = 640;   // the mode autodetection picks on any display large enough
constexpr int ModeHeight = 480;
constexpr const wchar_t* MessageTitle = L"Turnwise V1.0";

bool HaveOutput(HANDLE out) { return out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN; }

// Started from a command prompt with nothing redirected: the prompt's console takes the output
// (also that of the command line, answered before the host opens anything).
void UseParentConsole() {
  if (HaveOutput(GetStdHandle(STD_OUTPUT_HANDLE)) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* ignored = nullptr;
  freopen_s(&ignored, "CONOUT$", "w", stdout);
  freopen_s(&ignored, "CONOUT$", "w", stderr);
}

std::string unshownText;  // console text with nowhere to go

std::wstring Utf16Of(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(std::size_t(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), length);
  return out;
}

// The picture's size: 640 x 480 on a monitor large enough, else the monitor's own size; the monitor
// is the one the window is on.
void ChoosePictureSize() {
  const Rect monitor = WindowMonitor();
  Win32Host& host = Host();
  const bool large = monitor.w >= ModeWidth && monitor.h >= ModeHeight;
  host.width = large ? ModeWidth : monitor.w;
  host.height = large ? ModeHeight : monitor.h;
}

}  // namespace

Win32Host& Host() {
  static Win32Host host;
  return host;
}

void HostStartProcess() { UseParentConsole(); }

DisplayOpen HostOpenDisplay() {
  Win32Host& host = Host();
  if (host.window != nullptr) HostCloseDisplay();
  host.havePicture = false;
  host.quit = false;
  host.keys = Win32Keyboard{};
  KeyboardReset();
  if (!MakeWindow()) {
    DestroyHostWindow();
    return {DisplayFailed};
  }
  ChoosePictureSize();
  if (host.width <= 0 || host.height <= 0) {
    DestroyHostWindow();
    return {DisplayNotFound};
  }
  try {
    host.stride = (host.width + 3) & ~3;
    host.shown.assign(std::size_t(host.width) * std::size_t(host.height), 0);
    host.bits.assign(std::size_t(host.stride) * std::size_t(host.height), 0);
  } catch (const std::bad_alloc&) {
    DestroyHostWindow();
    return {DisplayNoMemory};
  }
  ShowHostWindow();
  return {DisplayOk, host.width, host.height};
}

void HostCloseDisplay() { DestroyHostWindow(); }

void HostPresent(const ScreenPicture& shown) {
  Win32Host& host = Host();
  const PictureImage& picture = shown.image;
  if (host.window == nullptr || picture.width != host.width || picture.height != host.height) return;
  const PictureImage before{host.shown.data(), host.width, host.height, host.width};
  const Rect changed = host.havePicture ? ChangedRect(picture, before) : Rect{0, 0, host.width, host.height};
  for (int y = changed.y; y < changed.y + changed.h; ++y) {
    const std::uint8_t* row = picture.pixels + std::size_t(y) * std::size_t(picture.stride);
    std::uint8_t* kept = host.shown.data() + std::size_t(y) * std::size_t(host.width);
    std::uint8_t* dib = host.bits.data() + std::size_t(host.height - 1 - y) * std::size_t(host.stride);
    for (int x = changed.x; x < changed.x + changed.w; ++x) {
      kept[x] = row[x];
      dib[x] = row[x] & 0x0F;
    }
  }
  host.havePicture = true;
  ShowPart(changed);
}

HostInput HostWaitInput() {
  Win32Host& host = Host();
  if (host.window == nullptr) {
    std::fputs("turnwise: waiting for a key without a graphics window\n", stderr);
    std::abort();
  }
  if (host.quit) return InputQuit;
  MSG msg;
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return InputQuit;  // WM_QUIT or a broken queue: nothing more will come
  HandleMessage(msg);
  return HostPumpInput() == InputQuit ? InputQuit : InputKeys;
}

HostInput HostPumpInput() {
  Win32Host& host = Host();
  if (host.window == nullptr) return InputNone;
  HostInput came = InputNone;
  MSG msg;
  while (!host.quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return InputQuit;
    HandleMessage(msg);
    came = InputKeys;
  }
  return host.quit ? InputQuit : came;
}

void HostShowCalculation(const ShownCalculation&) {}  // the window shows the picture alone

void HostConsoleWrite(const std::string& text) {
  // The text is in code page 437 (µ is its byte 230); its line ends become Windows line ends.
  std::string utf8;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    utf8 += Cp437ToUtf8(text.substr(from, end - from)) + "\r\n";
  utf8 += Cp437ToUtf8(text.substr(from));
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!HaveOutput(out)) {
    unshownText += utf8;
    return;
  }
  DWORD written = 0;
  if (GetFileType(out) == FILE_TYPE_CHAR) {  // a console: its own text call shows every character
    const std::wstring wide = Utf16Of(utf8);
    WriteConsoleW(out, wide.data(), DWORD(wide.size()), &written, nullptr);
    return;
  }
  WriteFile(out, utf8.data(), DWORD(utf8.size()), &written, nullptr);  // a pipe or a file: UTF-8
}

void HostConsoleClear() {}  // the console belongs to the prompt that started the program: left as it is

void HostExit(int exitCode) {
  HostCloseDisplay();
  std::fflush(stdout);
  if (exitCode != 0 && !unshownText.empty())
    MessageBoxW(nullptr, Utf16Of(unshownText).c_str(), MessageTitle, MB_OK | MB_ICONERROR);
  std::exit(exitCode);
}
