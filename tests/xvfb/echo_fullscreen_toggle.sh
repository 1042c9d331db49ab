#!/usr/bin/env bash
# F11 and Alt+Enter switch between full screen and a window of a whole multiple of 640x480;
# neither reaches the program (Alt itself does, as a flag change).
. "$(dirname "$0")/lib.sh"
start_echo

# Waits (up to 5 s) for the window to reach a size.
wait_size() {
  for _ in $(seq 500); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.01
  done
  fail "window is $(window_size), not $1"
}

wait_size 1280x1024
xdotool key F11
wait_size 1280x960
xdotool key F11
wait_size 1280x1024
xdotool key alt+Return
wait_size 1280x960
xdotool key alt+KP_Enter
wait_size 1280x1024
xdotool key a
wait_line "key 97"
printf 'alt 1\nalt 0\nalt 1\nalt 0\nkey 97\n' | diff - "$out" || fail "toggle keys reached the program"
stop_echo TERM || fail "exit code $? after SIGTERM"
