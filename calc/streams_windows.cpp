// Windows: what turnwise-calc writes to a console shows as the UTF-8 it is (µ), whatever the
// console's code page, through the console's own Unicode call; written to a pipe or a file it is
// the same bytes as elsewhere, with Windows line ends (the C library's text mode: CRLF, which
// Windows' own tools read as text). Standard input is read in text mode too: CRLF rows are rows.
// The arguments come from the wide command line as UTF-8, so that they read as they do elsewhere:
// the C library's argv holds them in the ANSI code page, whose best fit turns a fullwidth 2 or a
// subscript 2 into a 2 and anything it lacks into "?".
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "streams.h"

namespace {

// Collects a stream's UTF-8 and hands the console whole characters as UTF-16 at each line end
// and flush.
class ConsoleText : public std::streambuf {
 public:
  explicit ConsoleText(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (c == '\n' && !Show()) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, std::size_t(count));
    if (pending_.find('\n') != std::string::npos && !Show()) return 0;
    return count;
  }
  int sync() override { return Show() ? 0 : -1; }

 private:
  // Shows what is pending up to the last whole character; an unfinished one waits for its rest.
  bool Show() {
    std::size_t whole = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const unsigned char c = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((c & 0xC0) != 0x80) {  // the start of the last character
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) whole = pending_.size() - back;
        break;
      }
    }
    if (whole == 0) return true;
    const int wide = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), int(whole), nullptr, 0);
    std::wstring text(std::size_t(wide > 0 ? wide : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), int(whole), text.data(), wide);
    pending_.erase(0, whole);
    DWORD written = 0;
    return text.empty() || WriteConsoleW(console_, text.data(), DWORD(text.size()), &written, nullptr);
  }

  HANDLE console_;
  std::string pending_;
};

// The stream writes to the console when its handle is one. The buffer lives as long as the
// process: the streams are flushed at exit, after every object of this file is gone.
void ToConsole(std::ostream& stream, DWORD handle) {
  const HANDLE console = GetStdHandle(handle);
  DWORD mode = 0;
  if (console == nullptr || console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return;
  stream.rdbuf(new ConsoleText(console));
}

}  // namespace

void PrepareStandardStreams() {
  // The streams stop sharing the C library's buffers now, so that the call main makes next finds
  // them so and keeps the console buffers set here.
  std::ios::sync_with_stdio(false);
  ToConsole(std::cout, STD_OUTPUT_HANDLE);
  ToConsole(std::cerr, STD_ERROR_HANDLE);
}

std::vector<std::string> CommandLineArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    // Unpaired surrogates become U+FFFD, which no value takes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(std::size_t(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), bytes, nullptr, nullptr);
    arg.pop_back();  // the terminating zero
    args.push_back(arg);
  }
  LocalFree(wide);
  return args;
}
