// The watcher waits in sigwait, the only place the two signals are ever taken, and calls back
// under a lock that DeliverQuitSignals shares.
#include "quit_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <mutex>

namespace {

constexpr std::size_t WatcherStack = 512 * 1024;  // bytes

struct QuitWatch {
  std::mutex lock;
  void (*onQuit)(int signal) = nullptr;
  bool on = false;
  bool endProgram = false;  // a signal ends the program
  int pending = 0;          // a signal that came while delivery was off, 0 if none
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
    if (watch.endProgram) EndAsSignalled(signal);
    if (watch.on)
      watch.onQuit(signal);
    else
      watch.pending = signal;
  }
}

void* RunWatcher(void*) {
  WaitForSignals();
  return nullptr;
}

}  // namespace

void WatchQuitSignals(void (*onQuit)(int signal)) {
  QuitWatch& watch = Watch();
  {
    std::lock_guard<std::mutex> hold(watch.lock);
    if (watch.onQuit != nullptr) return;
    watch.onQuit = onQuit;
  }
  const sigset_t set = QuitSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // A small stack of its own: the watcher only waits and calls back, and under a memory limit
  // (ulimit -v) the default reservation of several megabytes may be what cannot be had.
  pthread_attr_t attributes;
  pthread_t watcher;
  const bool started = pthread_attr_init(&attributes) == 0 &&
                       pthread_attr_setstacksize(&attributes, WatcherStack) == 0 &&
                       pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                       pthread_create(&watcher, &attributes, RunWatcher, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  // No thread to be had: the signals keep their own action and end the program.
  if (!started) pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void DeliverQuitSignals(bool on) {
  QuitWatch& watch = Watch();
  std::lock_guard<std::mutex> hold(watch.lock);
  watch.endProgram = false;
  watch.on = on && watch.onQuit != nullptr;
  if (watch.on && watch.pending != 0) {
    const int signal = watch.pending;
    watch.pending = 0;
    watch.onQuit(signal);
  }
}

void EndProgramOnQuitSignals() {
  QuitWatch& watch = Watch();
  std::lock_guard<std::mutex> hold(watch.lock);
  watch.endProgram = watch.onQuit != nullptr;
  if (watch.endProgram && watch.pending != 0) EndAsSignalled(watch.pending);
}

// The signal's own action, taken in this thread alone (raise is sent to the calling thread, so the
// watcher's sigwait does not take it).
void EndAsSignalled(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the signal ends the program
}
