#!/usr/bin/env bash
# The window on Wayland: weston (its X11 backend, in a window of this X server, so that xdotool
# types into it; a German keymap) runs the key echo and the program with SDL_VIDEODRIVER=wayland.
# AltGr types what the layout gives and is no Alt, nor is Alt+2. Each starts with its standard
# error closed, takes keys, switches full screen off and on, and ends as it is asked to (SIGTERM:
# exit status 143; Enter at the quit prompt: exit code 0). Started with standard error open, it writes nothing there
# (no line of libdecor's), and its window, where weston draws no decorations, is moved by dragging
# it. A compositor that goes away ends the program with exit code 1 and the same one line as on X.
# A compositor without a seat (weston's headless backend) gives the one line of a missing display
# and exit code 1 where Wayland was asked for, and the X display where none was. Skipped (77) when
# weston is not installed.
. "$(dirname "$0")/lib.sh"
command -v weston >/dev/null 2>&1 || { echo "skipped: weston is not installed"; exit 77; }
need_screenshots
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
trap 'if [ -n "$echo_pid" ]; then kill "$echo_pid" 2>/dev/null; fi; if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; fi; rm -rf "$runtime" "$out" $shot $want' EXIT
socket=turnwise-test

start_weston() {
  XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --socket=$socket --width=1280 \
    --height=1024 --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
  weston_pid=$!
  socket_ready() { [ -S "$runtime/$socket" ]; }
  within_20s socket_ready || { cat "$runtime/weston.log"; fail "weston made no socket"; }
  weston_window() { compositor=$(xdotool search --onlyvisible --classname '^weston' 2>/dev/null | tail -n 1); [ -n "$compositor" ]; }
  within_20s weston_window || fail "no weston window"
  xdotool windowactivate "$compositor" 2>/dev/null
  has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$compositor" ]; }
  within_20s has_focus || fail "the weston window has no focus"
}
# Starts a program on weston with its standard error closed; output into $out.
start_on_wayland() {
  : >"$out"
  env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland "$@" >>"$out" 2>&- &
  echo_pid=$!
}
shows_picture() { import -window "$compositor" "png24:$shot" 2>/dev/null && "$SCREEN_MATCH" "$shot" >"$shot.log"; }
not_picture() { ! shows_picture; }

setxkbmap de  # weston takes the X server's keymap as it starts: AltGr is on the right Alt key
start_weston
start_on_wayland "$KEY_ECHO"
wait_line ready
# The window has the keyboard once weston has given it the focus: Escape until one arrives, then
# a last key behind which every Escape sent has arrived.
escape_arrived() { xdotool key Escape; sleep 0.05; has_line "key 27"; }
within_20s escape_arrived || fail "no key reached the window"
xdotool key x
wait_line "key 120"
: >"$out"
xdotool key a alt
wait_line "alt 0"
printf '%s\n' "key 97" "alt 1" "alt 0" | diff - "$out" || fail "keys on Wayland"
: >"$out"
# AltGr (the right Alt key, X key code 108) types what the layout puts there, alone it is nothing;
# Alt+2 types nothing; neither shows as Alt.
xdotool key 1 keydown 108 key 7 m keyup 108 key 108 alt+2 2 alt
wait_line "alt 0"
printf '%s\n' "key 49" "key 123" "key 230" "key 50" "alt 1" "alt 0" | diff - "$out" || fail "AltGr and Alt+2 on Wayland"
within_20s shows_picture || fail "full screen: $(cat "$shot.log")"
xdotool key F11
within_20s not_picture || fail "F11 left full screen on"
xdotool key F11
within_20s shows_picture || fail "full screen again: $(cat "$shot.log")"
stop_echo TERM

# Standard error open: nothing is written there. Then the window (F11) is dragged: it moves once
# weston has begun the move the window asked for.
: >"$out"
env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland "$KEY_ECHO" >>"$out" 2>"$runtime/stderr" &
echo_pid=$!
wait_line ready
within_20s escape_arrived || fail "no key reached the window"
[ ! -s "$runtime/stderr" ] || fail "lines on standard error: $(cat "$runtime/stderr")"
# Where the picture's light magenta bar is in a screenshot of weston's window.
magenta_bar() { import -window "$compositor" "png24:$shot" 2>/dev/null && convert "$shot" -fill black +opaque "#FF55FF" -format "%@" info:; }
xdotool key F11
windowed=""
is_windowed() { not_picture && windowed=$(magenta_bar) && [ "${windowed%%+*}" != 0x0 ]; }
within_20s is_windowed || fail "F11 gave no window"
# A drag: the left button goes down on the window and the pointer moves in small steps until the
# picture has moved with it, or gives up after ten steps (weston begins no move while it still has
# the window full screen); tried again until the window moves.
moved_bar=""
drag_moves() {
  xdotool mousemove --window "$compositor" 640 500 mousedown 1
  for _ in $(seq 10); do
    xdotool mousemove_relative -- -3 3
    moved_bar=$(magenta_bar) && [ "$moved_bar" != "$windowed" ] && break
  done
  xdotool mouseup 1
  [ "$moved_bar" != "$windowed" ]
}
within_20s drag_moves || fail "dragging did not move the window (the bar stays at $windowed)"
# Where it came to rest: two screenshots alike, neither at the old place.
resting() { local last=$moved_bar; moved_bar=$(magenta_bar) && [ "$moved_bar" = "$last" ] && [ "$moved_bar" != "$windowed" ]; }
within_20s resting || fail "the window went back after the move: $windowed, then $moved_bar"
stop_echo TERM
[ ! -s "$runtime/stderr" ] || fail "lines on standard error: $(cat "$runtime/stderr")"

start_on_wayland "$TURNWISE"
expect_screen main_screen "$compositor"
# Escape until the quit prompt shows: the first may come before weston has given the window the focus.
quit_prompt() {
  xdotool key Escape
  for _ in $(seq 40); do screen_is quit_screen "$compositor" && return 0; sleep 0.05; done
  return 1
}
within_20s quit_prompt || fail "no quit prompt: $differ pixels differ"
xdotool key Return
expect_exit "after Enter at the quit prompt"

start_on_wayland "$KEY_ECHO"
wait_line ready
: >"$out"
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null
weston_pid=""
rc=0
wait_exit "after weston ended" || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc after weston ended"
echo "Graphic error detected : the connection to the display was lost" | diff - "$out" || fail "not one plain line"

# A compositor without a seat.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 --no-config \
  >"$runtime/weston.log" 2>&1 &
weston_pid=$!
within_20s socket_ready || { cat "$runtime/weston.log"; fail "headless weston made no socket"; }
rc=0
env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland "$KEY_ECHO" >"$out" 2>&1 || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc on a compositor without a seat"
echo "Graphic error detected : no graphics display found" | diff - "$out" || fail "not one plain line without a seat"
: >"$out"
start_program env -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket "$KEY_ECHO"
wait_line ready
stop_echo TERM
echo "Wayland: keys, full screen off and on, quiet, moved by dragging, exit code 0 on close; a lost compositor and one without a seat give one line and 1"
