#include "key_queue.h"

#include "keyboard.h"

namespace {

void QueueFlags(KeyQueue& queue, std::uint8_t flags, std::uint8_t extended) {
  queue.waiting.push_back({true, flags, extended, {}});
  queue.lastFlags = flags;
  queue.lastExtended = extended;
}

}  // namespace

void QueueInput(KeyQueue& queue, const KeyInput& input) {
  if (input.loneAlt) {
    QueueFlags(queue, std::uint8_t(queue.lastFlags | FlagAlt), queue.lastExtended);
    QueueFlags(queue, std::uint8_t(queue.lastFlags & ~FlagAlt), queue.lastExtended);
  }
  if (input.flags != queue.lastFlags || input.extended != queue.lastExtended)
    QueueFlags(queue, input.flags, input.extended);
  if (!input.bytes.empty()) queue.waiting.push_back({false, 0, 0, input.bytes});
}

bool ReleaseInput(KeyQueue& queue) {
  if (queue.changeUnread) return false;
  bool came = false;
  while (!queue.waiting.empty()) {
    KeyQueue::Entry entry = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    if (!entry.isFlags) {
      queue.buffer.insert(queue.buffer.end(), entry.bytes.begin(), entry.bytes.end());
      came = true;
      continue;
    }
    if (entry.flags == queue.flags && entry.extended == queue.extended) continue;
    queue.flags = entry.flags;
    queue.extended = entry.extended;
    queue.changeUnread = true;
    return true;
  }
  return came;
}

void FlagsSeen(KeyQueue& queue) { queue.changeUnread = false; }
