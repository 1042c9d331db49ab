// The key byte buffer and the BIOS flag bytes, shared by both hosts.
#include "keyboard.h"

#include <deque>

#include "host.h"

namespace {

struct KeyboardState {
  std::deque<std::uint8_t> buffer;  // typed bytes not yet read, oldest first
  std::uint8_t flags = 0;           // as 0040:0017
  std::uint8_t extended = 0;        // as 0040:0018
};

KeyboardState& Keys() {
  static KeyboardState keys;
  return keys;
}

}  // namespace

bool KeyPressed() {
  if (Keys().buffer.empty()) HostPumpInput();
  return !Keys().buffer.empty();
}

std::uint8_t ReadKey() {
  while (Keys().buffer.empty()) HostWaitInput();
  const std::uint8_t byte = Keys().buffer.front();
  Keys().buffer.pop_front();
  return byte;
}

std::uint8_t KeyboardFlags() { return Keys().flags; }

std::uint8_t KeyboardFlagsExtended() { return Keys().extended; }

void WaitForInput() { HostWaitInput(); }

void KeyboardPush(std::uint8_t byte) { Keys().buffer.push_back(byte); }

bool KeyboardSetFlags(std::uint8_t flags, std::uint8_t extended) {
  KeyboardState& keys = Keys();
  const bool changed = flags != keys.flags || extended != keys.extended;
  keys.flags = flags;
  keys.extended = extended;
  return changed;
}

void KeyboardReset() { Keys() = KeyboardState{}; }
