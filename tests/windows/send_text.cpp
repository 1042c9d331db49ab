// Types text into the window that has the keyboard as the touch keyboard and handwriting do: each
// UTF-16 unit as a key press and release of VK_PACKET (SendInput with KEYEVENTF_UNICODE).
// Usage: send-text.exe HEX...   (one UTF-16 unit each: 32 30 is "20", B5 is µ)
// Exit code 0 when every event was sent, 1 otherwise, 2 on bad arguments.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::vector<INPUT> inputs;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const unsigned long unit = std::strtoul(argv[i], &end, 16);
    if (end == argv[i] || *end != '\0' || unit > 0xFFFF) return 2;
    for (const DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = WORD(unit);
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  const UINT sent = SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
  return sent == inputs.size() ? 0 : 1;
}
