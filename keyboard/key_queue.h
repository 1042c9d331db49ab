// The one queue between the hosts and the program: what the hosts' events brought (KeyInput,
// host.h), in the order they came, handed to the program a change at a time, so that no change of
// the held keys is lost between two looks at them.
//   - Key bytes go into the key buffer as they come.
//   - A change of the flag bytes is handed over alone: it ends a release, and nothing behind it
//     comes until the program has looked at the flags (FlagsSeen) or waits again.
//   - A lone Alt is two changes: Alt down, then Alt up.
//   - Flag bytes that change nothing pass unnoticed.
// Pure: keyboard.cpp keeps the program's queue and asks the host for more when it runs dry.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "host.h"

struct KeyQueue {
  struct Entry {
    bool isFlags = false;              // flag bytes, else key bytes
    std::uint8_t flags = 0, extended = 0;
    std::vector<std::uint8_t> bytes;
  };
  std::deque<Entry> waiting;           // queued, not yet released
  std::deque<std::uint8_t> buffer;     // released key bytes not yet read, oldest first
  std::uint8_t flags = 0;              // as the program sees 0040:0017
  std::uint8_t extended = 0;           // as the program sees 0040:0018
  std::uint8_t lastFlags = 0;          // as the entries queued so far leave them
  std::uint8_t lastExtended = 0;
  bool changeUnread = false;           // a change was released that the program has not looked at
};

void QueueInput(KeyQueue& queue, const KeyInput& input);  // appends what one event brought
bool ReleaseInput(KeyQueue& queue);  // hands over the bytes up to and with the next change; false if nothing came
void FlagsSeen(KeyQueue& queue);     // the program looked at the flags or waits: the next change may come
