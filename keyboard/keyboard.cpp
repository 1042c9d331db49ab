// The key byte buffer and the BIOS flag bytes as the program reads them, behind the one queue
// every host feeds (key_queue.h).
#include "keyboard.h"

#include "host.h"
#include "key_queue.h"

namespace {

KeyQueue& Keys() {
  static KeyQueue keys;
  return keys;
}

// Called before every blocking wait: the program shows its picture there.
void (*beforeWait)() = nullptr;

// Letters of the PC keyboard rows with the scan code of their first key.
struct LetterRow {
  const char* letters;
  std::uint8_t firstScan;
};
constexpr LetterRow LetterRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

// Until something comes: what is queued already, else what the host's next events bring.
void Wait() {
  KeyQueue& keys = Keys();
  FlagsSeen(keys);
  if (beforeWait != nullptr) beforeWait();
  while (!ReleaseInput(keys))
    if (HostWaitInput() == InputQuit) throw QuitRequest{};
}

}  // namespace

bool KeyPressed() {
  KeyQueue& keys = Keys();
  if (keys.buffer.empty() && !keys.changeUnread) {
    if (keys.waiting.empty() && HostPumpInput() == InputQuit) throw QuitRequest{};
    ReleaseInput(keys);
  }
  return !keys.buffer.empty();
}

std::uint8_t ReadKey() {
  while (Keys().buffer.empty()) Wait();
  const std::uint8_t byte = Keys().buffer.front();
  Keys().buffer.pop_front();
  return byte;
}

std::uint8_t KeyboardFlags() {
  FlagsSeen(Keys());
  return Keys().flags;
}

std::uint8_t KeyboardFlagsExtended() {
  FlagsSeen(Keys());
  return Keys().extended;
}

void WaitForInput() { Wait(); }

std::uint8_t AltLetterScanCode(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  for (const LetterRow& row : LetterRows)
    for (int i = 0; row.letters[i] != '\0'; ++i)
      if (row.letters[i] == letter) return std::uint8_t(row.firstScan + i);
  return 0;
}

void KeyboardTake(const KeyInput& input) { QueueInput(Keys(), input); }

void KeyboardReset() { Keys() = KeyQueue{}; }

void SetBeforeWait(void (*hook)()) { beforeWait = hook; }
