#!/usr/bin/env bash
# The real program on the X screen DISPLAY names, of a server with three (run with -n -s 1280x1024x24
# -S 600x400x24 -S 1600x1200x24): on screen 1, too small, the refusal names that screen's size and
# the program ends with exit code 1; on screen 2 the window covers that screen and shows the main
# screen at its factor; SIGTERM then ends it (exit status 143).
. "$(dirname "$0")/lib.sh"
: "${TURNWISE:?}" "${GOLDEN_DIR:?}" "${WINDOW_MATCH:?}"
display=${DISPLAY%.*}
DISPLAY=$display.1 "$TURNWISE" >"$out" 2>&1 &
echo_pid=$!
rc=0
wait_exit "on screen 1, which is too small" || rc=$?
[ "$rc" = 1 ] || fail "screen 1: exit code $rc"
printf '%s\n' "Graphic resolution of this system is only 600 by 400 dots." \
  "A minimal graphic resolution of 640 by 480 dots is required !" | diff - "$out" || fail "screen 1: refusal differs"
: >"$out"
DISPLAY=$display.2 "$TURNWISE" >>"$out" 2>&1 &
echo_pid=$!
on_screen_2() {
  window=$(xdotool search --screen 2 --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | tail -n 1)
  [ -n "$window" ]
}
within_20s on_screen_2 || fail "no window on screen 2"
within_20s has_window_size 1600x1200 || fail "screen 2: the window is $(window_size)"
expect_window main_screen
stop_echo TERM
echo "screen 1 refused with its own size; screen 2 opened and covered"
