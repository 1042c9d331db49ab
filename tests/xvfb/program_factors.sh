#!/usr/bin/env bash
# The real program without a window manager (run with -n on a screen of 7680x5760): its window
# resized to 640x480 times each factor from 12 down to 5 shows the main screen, pixel by pixel, as
# the golden picture at that factor: the X server's scaling is exact at each.
. "$(dirname "$0")/lib.sh"
: "${TURNWISE:?}" "${GOLDEN_DIR:?}" "${WINDOW_MATCH:?}"
"$TURNWISE" >>"$out" 2>&1 &
echo_pid=$!
found_window() {
  window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | tail -n 1)
  [ -n "$window" ]
}
within_20s found_window || fail "no window"
expect_window main_screen
for factor in 12 11 10 9 8 7 6 5; do
  size=$((640 * factor))x$((480 * factor))
  xdotool windowsize "$window" $((640 * factor)) $((480 * factor))
  within_20s has_window_size "$size" || fail "factor $factor: the window is $(window_size)"
  expect_window main_screen
done
stop_echo TERM
echo "main screen exact at factors 12 to 5"
