#!/usr/bin/env bash
# The window is never smaller than the picture: asked for less, the window manager keeps it at
# 640x480, which shows the whole picture. Run on a 1600x1200 screen, where F11 gives a window at
# factor 2 with room for its frame (on 1280x1024 the frame leaves too little room for it).
. "$(dirname "$0")/lib.sh"
command -v import >/dev/null 2>&1 || { echo "skipped: ImageMagick import is not installed"; exit 77; }
start_echo
xdotool key F11
within_20s has_window_size 1280x960 || fail "the window is $(window_size)"
xdotool windowsize "$window" 320 240
within_20s has_window_size 640x480 || fail "asked for 320x240 the window is $(window_size), not the smallest 640x480"
shot=$(mktemp --suffix=.png)
shows_picture() { import -window "$window" "png24:$shot" 2>/dev/null && "$SCREEN_MATCH" "$shot" >"$shot.log"; }
within_20s shows_picture || fail "window picture: $(cat "$shot.log")"
rm -f "$shot" "$shot.log"
stop_echo TERM
echo "the window keeps at least 640x480 and shows the whole picture"
