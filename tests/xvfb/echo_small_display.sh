#!/usr/bin/env bash
# On a display smaller than 640x480 the screen found is the display's own size.
. "$(dirname "$0")/lib.sh"
"$KEY_ECHO" >>"$out" 2>&1 &
echo_pid=$!
wait_line ready
grep -qx "size 800 400" "$out" || fail "expected the display's own 800x400"
stop_echo TERM
