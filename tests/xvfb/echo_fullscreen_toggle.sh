#!/usr/bin/env bash
# F11 and Alt+Enter switch between full screen and a window of a whole multiple of 640x480;
# neither reaches the program, nor does the Alt of Alt+Enter. Every press counts, also in a burst,
# and a burst is switched as the few switches it comes to. Runs on a 1600x1200 screen: full screen
# is the whole screen, the window 1280x960 (scale 2) with its frame inside the screen.
. "$(dirname "$0")/lib.sh"
start_echo

# Waits (up to 20 s) for the window to reach a size.
has_size() { [ "$(window_size)" = "$1" ]; }
wait_size() {
  within_20s has_size "$1" || fail "window is $(window_size), not $1"
}

wait_size 1600x1200
xdotool key F11
wait_size 1280x960
# The resized window shows the picture again, now filling the window at scale 2.
if command -v import >/dev/null 2>&1; then
  shot=$(mktemp --suffix=.png)
  for _ in $(seq 50); do
    import -window "$window" "png24:$shot" 2>/dev/null && "$SCREEN_MATCH" "$shot" >"$shot.log" && break
    sleep 0.05
  done
  grep -q " 0 pixels differ" "$shot.log" || fail "windowed picture differs: $(cat "$shot.log")"
  rm -f "$shot" "$shot.log"
fi
xdotool key F11
wait_size 1600x1200
xdotool key alt+Return
wait_size 1280x960
xdotool key alt+KP_Enter
wait_size 1600x1200
xdotool key a
wait_line "key 97"
printf 'key 97\n' | diff - "$out" || fail "toggle keys reached the program"
: >"$out"

# Bursts of F11 a millisecond or less apart: every press toggles, so the window ends as the number of
# presses says. Each burst starts where the one before should have ended, so a press lost or a state
# the window manager was left in at any point shows in every check after it; the last two single
# presses check the state the bursts left.
full=1
full_screen_state() {
  if [ $full = 1 ]; then has_size 1600x1200 && xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
  else has_size 1280x960 && ! xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; fi
}
burst() {
  local delay=$1 count=$2 keys=()
  for _ in $(seq "$count"); do keys+=(F11); done
  xdotool key --delay "$delay" "${keys[@]}" a
  wait_line "key 97"
  : >"$out"
  full=$(( (full + count) % 2 ))
  within_20s full_screen_state || fail "after $count presses of F11 ${delay} ms apart the window is $(window_size), $(xprop -id "$window" _NET_WM_STATE)"
}
for presses in "1 2" "0 3" "1 4" "0 2" "1 5" "0 1" "1 7" "0 6" "1 3"; do burst $presses; done
burst 0 1
burst 0 1
# F11 held down past the X server's repeat delay (660 ms) toggles once: its repeats are no presses.
xdotool keydown F11
sleep 1.5  # how long the key is held, not a wait for the program
xdotool keyup F11 key a
wait_line "key 97"
full=$(( (full + 1) % 2 ))
within_20s full_screen_state || fail "F11 held down: the window is $(window_size), $(xprop -id "$window" _NET_WM_STATE)"

# Fifty presses at once are switched as the few they come to, not one by one: the window manager
# works through every switch, and a window drawn meanwhile is drawn for a size it no longer has
# (fifty switches took 3 s, drawn at the wrong place). The window then shows the whole picture.
changes=$(mktemp)
xev -id "$window" -event structure >"$changes" 2>/dev/null &
xev_pid=$!
sleep 0.5  # xev has selected the window's events (a late start could only count fewer)
keys=()
for _ in $(seq 50); do keys+=(F11); done
xdotool key --delay 0 "${keys[@]}" a
wait_line "key 97"
: >"$out"
within_20s full_screen_state || fail "after 50 presses of F11 the window is $(window_size)"
sleep 0.5  # the window's last changes reach xev
kill "$xev_pid"
switches=$(grep -o 'width [0-9]*, height [0-9]*' "$changes" | uniq | wc -l)
rm -f "$changes"
echo "50 presses of F11 at once: the window changed size $switches times"
[ "$switches" -le 20 ] || fail "50 presses of F11 at once changed the window's size $switches times"
if command -v import >/dev/null 2>&1; then
  shot=$(mktemp --suffix=.png)
  shows_picture() { import -window root "png24:$shot" 2>/dev/null && "$SCREEN_MATCH" "$shot" >"$shot.log"; }
  within_20s shows_picture || fail "after 50 presses of F11: $(cat "$shot.log")"
  rm -f "$shot" "$shot.log"
fi
stop_echo TERM
