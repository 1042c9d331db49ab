#!/usr/bin/env bash
# Without a window manager (run_xvfb.sh -n) full screen covers the whole screen and shows the whole
# picture; toggling gives a whole window of a whole multiple, and toggling back the whole screen.
. "$(dirname "$0")/lib.sh"
command -v import >/dev/null 2>&1 || { echo "skipped: ImageMagick import is not installed"; exit 77; }
"$KEY_ECHO" >>"$out" 2>&1 &
echo_pid=$!
wait_line ready
window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' | tail -n 1)
[ -n "$window" ] || fail "no window"
xdotool windowfocus "$window"   # no manager gives the focus: the test does
shot=$(mktemp --suffix=.png)

# Waits (up to 20 s) until a screenshot of the root window or of the program's window matches the
# test picture scaled by the largest whole factor and centred on black.
shows_picture() { import -window "$1" "png24:$shot" 2>/dev/null && "$SCREEN_MATCH" "$shot" >"$shot.log"; }
expect_picture() { within_20s shows_picture "$1" || fail "$2: $(cat "$shot.log")"; }

within_20s has_window_size 1600x1200 || fail "full screen is $(window_size)"
expect_picture root "full screen"
xdotool key F11
within_20s has_window_size 1280x960 || fail "the window is $(window_size)"
expect_picture "$window" "window"
xdotool key F11
within_20s has_window_size 1600x1200 || fail "full screen again is $(window_size)"
expect_picture root "full screen again"
rm -f "$shot" "$shot.log"
stop_echo TERM
echo "whole picture in full screen and in the window without a window manager"
