#!/usr/bin/env bash
# With too few file descriptors left to reach the display (ulimit -n 4: one free), the program says
# so in its one line and ends with exit code 1; it does not claim that there is no display. Not with
# the sanitizers, whose runtime opens files of its own.
. "$(dirname "$0")/lib.sh"
if [ -n "${SANITIZED:-}" ]; then echo "skipped: sanitizer build"; exit 77; fi
rc=0
prlimit --nofile=4 "$KEY_ECHO" >"$out" 2>&1 3<&- || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc"
echo "Graphic error detected : too few file descriptors to reach the display (see ulimit -n)" | diff - "$out" ||
  fail "not the one line of too few descriptors"
echo "too few file descriptors: said so, exit code 1"
