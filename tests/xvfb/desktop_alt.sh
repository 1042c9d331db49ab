#!/usr/bin/env bash
# Alt used by the window system never reaches the program: Alt held while the focus goes to another
# window and comes back (what Alt+Tab away and back does), Alt+drag of the window, Alt+Enter (the
# full-screen toggle). A lone Alt does; Alt+letter gives the letter's Alt combination without
# showing Alt.
. "$(dirname "$0")/lib.sh"
xmessage -name other "another window" >/dev/null 2>&1 &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null; if [ -n "$echo_pid" ]; then kill "$echo_pid" 2>/dev/null; fi; rm -f "$out"' EXIT
within_20s xdotool search --onlyvisible --name '^other$' >/dev/null || fail "no other window"
other=$(xdotool search --onlyvisible --name '^other$' | tail -n 1)
start_echo

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Alt+Tab away and back, as the window sees it: Alt goes down, the focus goes to the other window and
# comes back, Alt goes up. (The window manager's own Alt+Tab is not typed: on a loaded machine its
# key grab was seen to miss the Tab, which then reached the program as a key.)
away_and_back() {
  xdotool keydown alt
  xdotool windowactivate "$other"; within_20s focused "$other" || fail "the focus did not go to the other window"
  xdotool windowactivate "$window"; within_20s focused "$window" || fail "the focus did not come back"
  xdotool keyup alt
}

xdotool key alt
wait_line "alt 0"                                    # a lone Alt
away_and_back
xdotool key a; wait_line "key 97"
xdotool key alt+Return; within_20s has_window_size 1280x960 || fail "Alt+Enter gave no window"
xdotool key alt+Return; within_20s has_window_size 1600x1200 || fail "Alt+Enter gave no full screen"
xdotool key b; wait_line "key 98"
xdotool key F11                                      # a window, to drag
within_20s has_window_size 1280x960 || fail "no window to drag: $(window_size)"
# The window is dragged once the window manager has placed it, a few pixels at a time until it has
# followed the pointer (the window manager starts the move only after its drag threshold, and a
# press, motion and release sent at once were seen to end before it started).
left_edge() { xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9-]*\),.*/\1/p'; }
settled() { local x; x=$(left_edge); sleep 0.2; [ "$(left_edge)" = "$x" ]; }
within_20s settled || fail "the window does not come to rest"
before=$(left_edge)
xdotool mousemove --window "$window" 200 200 keydown alt mousedown 1
dragged() { xdotool mousemove_relative --sync 4 3; [ $(($(left_edge) - before)) -ge 20 ]; }
within_20s dragged || { xdotool mouseup 1 keyup alt; fail "Alt+drag did not move the window"; }
xdotool mouseup 1 keyup alt
xdotool key c; wait_line "key 99"
# Once more from a window instead of full screen.
away_and_back
xdotool key d; wait_line "key 100"
xdotool key alt+q e; wait_line "key 101"             # Alt+letter: its two bytes, no Alt
printf '%s\n' "alt 1" "alt 0" "key 97" "key 98" "key 99" "key 100" "key 0" "key 16" "key 101" |
  diff - "$out" || fail "Alt of the window system reached the program (expected < > echoed)"
stop_echo TERM
echo "only the lone Alt and the bytes of Alt+letter reached the program"
