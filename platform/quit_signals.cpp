// The watcher waits in sigwait, the only place the two signals are ever taken, and calls back
// under a lock that DeliverQuitSignals shares.
#include "quit_signals.h"

#include <pthread.h>
#include <signal.h>

#include <mutex>
#include <thread>

namespace {

struct QuitWatch {
  std::mutex lock;
  void (*onQuit)() = nullptr;
  bool on = false;
  bool pending = false;  // a signal came while delivery was off
};

// Never destroyed: the watcher thread outlives the program's static objects.
QuitWatch& Watch() {
  static QuitWatch* watch = new QuitWatch;
  return *watch;
}

sigset_t QuitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

void WaitForSignals() {
  const sigset_t set = QuitSignalSet();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    QuitWatch& watch = Watch();
    std::lock_guard<std::mutex> hold(watch.lock);
    if (watch.on)
      watch.onQuit();
    else
      watch.pending = true;
  }
}

}  // namespace

void WatchQuitSignals(void (*onQuit)()) {
  QuitWatch& watch = Watch();
  {
    std::lock_guard<std::mutex> hold(watch.lock);
    if (watch.onQuit != nullptr) return;
    watch.onQuit = onQuit;
  }
  const sigset_t set = QuitSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(WaitForSignals).detach();
}

void DeliverQuitSignals(bool on) {
  QuitWatch& watch = Watch();
  std::lock_guard<std::mutex> hold(watch.lock);
  watch.on = on && watch.onQuit != nullptr;
  if (watch.on && watch.pending) {
    watch.pending = false;
    watch.onQuit();
  }
}
