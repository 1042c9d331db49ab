// SIGTERM and SIGINT reach the callback on the watcher thread, also when they came while delivery
// was off. Each test is its own process under ctest, so the signals blocked here touch no other test.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "quit_signals.h"

namespace {

std::atomic<int> quits{0};
void CountQuit() { ++quits; }

// Waits (up to 5 s, for a loaded machine) until the callback has run `count` times in all.
bool SawQuits(int count) {
  for (int i = 0; i < 500 && quits.load() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return quits.load() == count;
}

TEST(QuitSignals, EachSignalWhileOnCallsBack) {
  WatchQuitSignals(CountQuit);
  DeliverQuitSignals(true);
  kill(getpid(), SIGTERM);
  ASSERT_TRUE(SawQuits(1));
  kill(getpid(), SIGINT);
  ASSERT_TRUE(SawQuits(2));
}

// Waits (up to 5 s) until the watcher has taken the signal: it is no longer pending.
bool Taken(int signal) {
  for (int i = 0; i < 500; ++i) {
    sigset_t pending;
    sigpending(&pending);
    if (!sigismember(&pending, signal)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(QuitSignals, SignalWhileOffIsHeldUntilTurnedOn) {
  WatchQuitSignals(CountQuit);
  DeliverQuitSignals(false);
  kill(getpid(), SIGTERM);
  ASSERT_TRUE(Taken(SIGTERM));
  EXPECT_EQ(quits.load(), 0);
  DeliverQuitSignals(true);  // delivers the held signal before it returns
  EXPECT_EQ(quits.load(), 1);
  DeliverQuitSignals(true);  // held once, delivered once
  EXPECT_EQ(quits.load(), 1);
}

}  // namespace
