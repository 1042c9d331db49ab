#!/usr/bin/env bash
# Under memory limits (ulimit -v) from too small to start at all up to enough, the program either
# opens its window (and ends as SIGTERM does, 143) or prints its "Graphic error detected" line and ends
# with 1: never a crash nor a library's messages. Run on a 3840x2160 screen, whose window surface
# alone takes 32 MB. Not with the sanitizers, whose shadow memory needs no limit.
. "$(dirname "$0")/lib.sh"
if [ -n "${SANITIZED:-}" ]; then echo "skipped: sanitizer build"; exit 77; fi
opened=0 refused=0
for mb in 28 32 40 48 56 64 80 96 128 192 256 512; do  # below 24 MB not even the libraries load
  : >"$out"
  ( ulimit -v $((mb * 1024)); exec "$KEY_ECHO" ) >>"$out" 2>&1 &
  echo_pid=$!
  ended_or_ready() { program_ended || has_line ready; }
  within_20s ended_or_ready || fail "at $mb MB: neither ready nor ended"
  if has_line ready; then
    stop_echo TERM
    opened=$((opened + 1))
  else
    rc=0
    wait_exit "at $mb MB" || rc=$?
    [ "$rc" = 1 ] || fail "at $mb MB: exit code $rc"
    grep -q "^Graphic error detected : " "$out" || fail "at $mb MB: no message"
    [ "$(wc -l <"$out")" = 1 ] || fail "at $mb MB: more than the message"
    refused=$((refused + 1))
  fi
done
[ "$opened" -gt 0 ] || fail "never opened: the limits are too small"
echo "memory limits: $refused refused with the message, $opened opened"
