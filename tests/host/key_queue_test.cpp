// The keyboard's one queue: what the hosts' events bring, handed to the program a change at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "key_queue.h"
#include "keyboard.h"

namespace {

// What one event brings: each carries the held keys after it.
KeyInput Bytes(std::vector<std::uint8_t> bytes, std::uint8_t flags = 0) { return {false, flags, 0, std::move(bytes)}; }
KeyInput Held(std::uint8_t flags, std::uint8_t extended = 0) { return {false, flags, extended, {}}; }
KeyInput LoneAlt(std::uint8_t flags = 0) { return {true, flags, 0, {}}; }

// What each release hands over, one entry per release, as a program that looks at the flags after
// each one sees it: the bytes in decimal ("97 98"), then a change of the flag bytes ("=02/20").
std::vector<std::string> Releases(const std::vector<KeyInput>& inputs) {
  KeyQueue queue;
  for (const KeyInput& input : inputs) QueueInput(queue, input);
  std::vector<std::string> seen;
  while (ReleaseInput(queue)) {
    std::vector<std::string> parts;
    for (std::uint8_t byte : queue.buffer) parts.push_back(std::to_string(byte));
    queue.buffer.clear();
    if (queue.changeUnread) {
      char flags[16];
      std::snprintf(flags, sizeof flags, "=%02X/%02X", unsigned(queue.flags), unsigned(queue.extended));
      parts.emplace_back(flags);
    }
    std::string step;
    for (const std::string& part : parts) step.append(step.empty() ? "" : " ").append(part);
    seen.push_back(step);
    FlagsSeen(queue);
  }
  return seen;
}

TEST(KeyQueue, HandsOverAChangeAtATime) {
  struct Row {
    const char* name;
    std::vector<KeyInput> inputs;
    std::vector<std::string> releases;
  };
  const Row rows[] = {
      {"nothing", {}, {}},
      {"the bytes of several keys come together", {Bytes({'a'}), Bytes({'b', 'c'})}, {"97 98 99"}},
      {"a change comes with the bytes before it, the bytes after it wait",
       {Bytes({'a'}), Held(0x02), Bytes({'b'}, 0x02)}, {"97 =02/00", "98"}},
      {"a key's change of the held keys comes before its bytes", {Bytes({'A'}, 0x02)}, {"=02/00", "65"}},
      {"an extended key's two bytes come together", {Bytes({0, ScanUp})}, {"0 72"}},
      {"a lone Alt: Alt down, then up", {LoneAlt()}, {"=08/00", "=00/00"}},
      {"a lone Alt with Shift held", {Held(0x02), LoneAlt(0x02), Held(0x00)},
       {"=02/00", "=0A/00", "=02/00", "=00/00"}},
      {"a lone Alt between two keys", {Bytes({'1'}), LoneAlt(), Bytes({'2'})}, {"49 =08/00", "=00/00", "50"}},
      {"a press and release of Ctrl between two looks: both", {Held(0x04), Held(0x00)}, {"=04/00", "=00/00"}},
      {"held keys that change nothing pass unnoticed", {Held(0x00), Bytes({'a'}), Held(0x00)}, {"97"}},
      {"the second flag byte changes too", {Held(0x00, 0x20), Held(0x00, 0x00)}, {"=00/20", "=00/00"}},
      {"the Alt bit from a host that shows Alt itself", {Held(FlagAlt), Bytes({0, 16}, FlagAlt), Held(0)},
       {"=08/00", "0 16 =00/00"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Releases(row.inputs), row.releases);
  }
}

TEST(KeyQueue, NothingComesWhileAChangeIsUnread) {
  KeyQueue queue;
  QueueInput(queue, LoneAlt());
  QueueInput(queue, Bytes({'5'}));
  ASSERT_TRUE(ReleaseInput(queue));
  EXPECT_EQ(queue.flags, FlagAlt);
  EXPECT_FALSE(ReleaseInput(queue)) << "Alt's release must wait until the program has seen Alt down";
  EXPECT_EQ(queue.flags, FlagAlt);
  FlagsSeen(queue);
  ASSERT_TRUE(ReleaseInput(queue));
  EXPECT_EQ(queue.flags, 0);
  EXPECT_TRUE(queue.buffer.empty());
  FlagsSeen(queue);
  ASSERT_TRUE(ReleaseInput(queue));
  EXPECT_EQ(queue.buffer, (std::deque<std::uint8_t>{'5'}));
  EXPECT_FALSE(ReleaseInput(queue));
}

}  // namespace
