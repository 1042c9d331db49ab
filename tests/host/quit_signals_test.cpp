// SIGTERM and SIGINT reach the callback on the watcher thread, also when they came while delivery
// was off. The watcher is started once per process; every test starts with delivery off and no
// quit counted, so the tests pass in one process as well as each in its own.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "quit_signals.h"

namespace {

std::atomic<int> quits{0};
std::atomic<int> lastSignal{0};
void CountQuit(int signal) {
  lastSignal = signal;
  ++quits;
}

// Waits (up to 5 s, for a loaded machine) until `done` holds; returns whether it did.
template <typename Condition>
bool Within5s(Condition done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// Waits until the callback has run `count` times in all.
bool SawQuits(int count) {
  return Within5s([count] { return quits.load() >= count; }) && quits.load() == count;
}

class QuitSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    WatchQuitSignals(CountQuit);  // once per process; later calls do nothing
    DeliverQuitSignals(false);
    quits = 0;
  }
  void TearDown() override { DeliverQuitSignals(false); }
};

TEST_F(QuitSignals, EachSignalWhileOnCallsBack) {
  DeliverQuitSignals(true);
  kill(getpid(), SIGTERM);
  ASSERT_TRUE(SawQuits(1));
  EXPECT_EQ(lastSignal.load(), SIGTERM);
  kill(getpid(), SIGINT);
  ASSERT_TRUE(SawQuits(2));
  EXPECT_EQ(lastSignal.load(), SIGINT);
}

// Waits until the watcher has taken the signal: it is no longer pending.
bool Taken(int signal) {
  return Within5s([signal] {
    sigset_t pending;
    sigpending(&pending);
    return !sigismember(&pending, signal);
  });
}

TEST_F(QuitSignals, SignalWhileOffIsHeldUntilTurnedOn) {
  kill(getpid(), SIGTERM);
  ASSERT_TRUE(Taken(SIGTERM));
  EXPECT_EQ(quits.load(), 0);
  DeliverQuitSignals(true);  // delivers the held signal before it returns
  EXPECT_EQ(quits.load(), 1);
  EXPECT_EQ(lastSignal.load(), SIGTERM);
  DeliverQuitSignals(true);  // held once, delivered once
  EXPECT_EQ(quits.load(), 1);
}

// While the program starts, a signal ends it at once with the signal's own status. In a fresh
// process of its own: the watcher of the other tests is not there after a fork.
TEST(QuitSignalsDeathTest, WhileStartingASignalEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        WatchQuitSignals(CountQuit);
        EndProgramOnQuitSignals();
        kill(getpid(), SIGTERM);
        for (int i = 0; i < 500; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::exit(0);  // not reached when the signal ends the program
      },
      testing::KilledBySignal(SIGTERM), "");
}

// After the window has closed, the program ends as the signal that asked it to: from the main
// thread, where the watcher keeps both signals blocked.
TEST(QuitSignalsDeathTest, TheEndAfterASignalIsTheSignals) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        WatchQuitSignals(CountQuit);
        EndAsSignalled(SIGINT);
      },
      testing::KilledBySignal(SIGINT), "");
}

}  // namespace
