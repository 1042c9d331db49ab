#pragma once
// SIGINT and SIGTERM taken by one watcher thread and handed to the event loop as a call, so a
// signal that arrives just before the program starts to wait is never lost.

// Blocks both signals in the calling thread (and so in every thread started after it) and starts
// the watcher; `onQuit` then runs on the watcher with each signal while delivery is on. Call once,
// before any other thread exists; later calls do nothing. Where no thread can be started, the
// signals keep their own action.
void WatchQuitSignals(void (*onQuit)(int signal));

// Turns delivery on or off. A signal that arrives while it is off waits and is delivered when it is
// turned on; turning it off waits until a call in progress has returned.
void DeliverQuitSignals(bool on);

// Until the next DeliverQuitSignals, a signal ends the program at once, as if it were not caught
// (while the program is still starting and nothing of it can be lost).
void EndProgramOnQuitSignals();

// Ends the program as the signal does when it is not caught (the shell sees 128 + the signal), from
// the calling thread; for the program's end after it has closed its window on SIGTERM or SIGINT.
[[noreturn]] void EndAsSignalled(int signal);
