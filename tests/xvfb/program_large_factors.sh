#!/usr/bin/env bash
# The real program without a window manager on a screen of 12160x9120 (run with -n, 16 bits deep to
# keep the server's memory at 222 MB): its window resized to factor 18, the largest the X server
# scales exactly, and to 19, where the program scales the picture itself, shows the main screen
# pixel by pixel as the golden picture at that factor.
. "$(dirname "$0")/lib.sh"
: "${TURNWISE:?}" "${GOLDEN_DIR:?}" "${WINDOW_MATCH:?}"
"$TURNWISE" >>"$out" 2>&1 &
echo_pid=$!
found_window() {
  window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | tail -n 1)
  [ -n "$window" ]
}
within_20s found_window || fail "no window"
for factor in 18 19; do
  size=$((640 * factor))x$((480 * factor))
  xdotool windowsize "$window" $((640 * factor)) $((480 * factor))
  within_20s has_window_size "$size" || fail "factor $factor: the window is $(window_size)"
  expect_window main_screen
done
stop_echo TERM
echo "main screen exact at factors 18 (the server's scaling) and 19 (the program's)"
