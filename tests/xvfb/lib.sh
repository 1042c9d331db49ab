# Helpers for the real-window tests, sourced by each test script under run_xvfb.sh.
# The environment holds KEY_ECHO (the key echo program), SCREEN_MATCH (the screenshot comparison)
# and, when the program is built, TURNWISE (the program itself); see add_xvfb_test in CMakeLists.txt.
set -u
out=$(mktemp)
echo_pid=""
window=""
shot=""
want=""
trap 'if [ -n "$echo_pid" ]; then kill "$echo_pid" 2>/dev/null; fi; rm -f "$out" $shot $want' EXIT

# Libraries below us (X11, SDL, Mesa) keep memory until exit; our own leaks are found by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

fail() {
  echo "FAIL: $*"
  echo "--- key echo output:"
  cat "$out"
  exit 1
}

# Runs the command until it succeeds, for up to 20 s (a bound for loaded machines; a ready
# program ends the wait); fails (returns 1) if it never does.
within_20s() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.01
  done
}

has_line() { grep -qx -- "$1" "$out"; }
has_lines() { [ "$(wc -l <"$out")" -ge "$1" ]; }
program_ended() { ! kill -0 "$echo_pid" 2>/dev/null; }

# Waits (up to 20 s) until the output has a line matching the pattern.
wait_line() {
  within_20s has_line "$1" || fail "no line '$1'"
}

# Waits (up to 20 s) until the output has at least this many lines.
wait_lines() {
  within_20s has_lines "$1" || fail "expected $1 lines"
}

# Starts a program on the SDL host (output into $out, pid in $echo_pid) and waits until its
# window is shown and has the keyboard; $window is then its X window id.
start_program() {
  "$@" >>"$out" 2>&1 &
  echo_pid=$!
  window=""
  local found="" focus="" active="" tries=0 deadline=$((SECONDS + 20))
  # Up to 20 s (a loaded machine is slow to map and focus a window): find the window, activate
  # it, and wait until X has the keyboard focus there and the window manager reports it as its
  # active window (its own key bindings, Alt+F4 among them, act on that one); activate again now
  # and then.
  while [ $SECONDS -lt $deadline ]; do
    found=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | tail -n 1)
    if [ -n "$found" ]; then
      [ $((tries++ % 50)) -eq 0 ] && xdotool windowactivate "$found" 2>/dev/null
      focus=$(xdotool getwindowfocus 2>/dev/null)
      active=$(xdotool getactivewindow 2>/dev/null)
      if [ "$focus" = "$found" ] && [ "$active" = "$found" ]; then
        window=$found
        return 0
      fi
    fi
    kill -0 "$echo_pid" 2>/dev/null || fail "the program ended before its window was shown"
    sleep 0.01
  done
  fail "no focused window (found '$found', focus on '$focus', active '$active')"
}

# Starts the key echo program; $out then holds only what the keys produce.
start_echo() {
  start_program "$KEY_ECHO"
  wait_line ready
  : >"$out"
}

# Waits (up to 20 s) for the started program to end; returns its exit code, or fails naming
# what it was waiting for (the first argument) when the program keeps running.
wait_exit() {
  local rc=0
  within_20s program_ended || fail "still running 20 s $1"
  wait "$echo_pid" || rc=$?
  echo_pid=""
  return $rc
}

# Ends the started program with a signal (TERM, INT); it must end as the signal does, with the
# exit status 128 + the signal's number, once it has closed its window.
stop_echo() {
  local rc=0 want=$((128 + $(kill -l "$1")))
  kill "-$1" "$echo_pid"
  wait_exit "after SIG$1" || rc=$?
  [ "$rc" = "$want" ] || fail "exit code $rc after SIG$1 (not $want)"
}

# Voluntary context switches of the started program's main thread, and its scheduler state.
main_switches() { awk '/^voluntary_ctxt_switches:/ {print $2}' "/proc/$echo_pid/task/$echo_pid/status" 2>/dev/null; }
main_sleeping() { grep -q '^State:[[:space:]]*S' "/proc/$echo_pid/task/$echo_pid/status" 2>/dev/null; }
# True once the main thread has blocked again since `before`, or the program has ended (a key can end it).
took_key_since() {
  local now
  now=$(main_switches)
  [ -z "$now" ] || { [ "$now" -gt "$1" ] && main_sleeping; }
}

# Types keys into the started program one at a time, each only once the program has taken the one
# before: every menu, field and prompt discards keys typed before it opens, so a key typed while the
# program still works on the previous one can be lost. xdotool returns once the X server has queued
# both halves of the key for the window; the program has taken the key when its main thread has
# blocked again since (it blocks only to wait, after the next screen has discarded older keys).
type_keys() {
  local k before
  for k in "$@"; do
    before=$(main_switches)
    [ -n "$before" ] || fail "the program ended before the key $k"
    xdotool key "$k"
    within_20s took_key_since "$before" || fail "the program did not take the key $k"
  done
}

# The window size as WIDTHxHEIGHT.
window_size() {
  xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'
}
has_window_size() { [ "$(window_size)" = "$1" ]; }

# Skips the test (exit 77) unless ImageMagick and the golden pictures are at hand; needs TURNWISE.
need_screenshots() {
  local tool
  for tool in import convert compare identify; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: ImageMagick $tool is not installed"; exit 77; }
  done
  : "${TURNWISE:?}" "${GOLDEN_DIR:?}"
  shot=$(mktemp --suffix=.png)
  want=$(mktemp --suffix=.png)
}

# True when the whole X screen (or the X window given) shows the 640x480 picture in FILE now, scaled
# by the whole factor the full-screen window shows it with and centred on black; $differ then
# holds the number of differing pixels, $scale and $size what was compared. The scaled picture is
# kept for the next call with the same file and size (set want_for="" when the file changes).
differ="" scale="" size=""
picture_is() {
  import -window "${2:-root}" "png24:$shot" 2>/dev/null || { differ="no screenshot"; return 1; }
  size=$(identify -format '%wx%h' "$shot")
  scale=$(( ${size%x*} / 640 < ${size#*x} / 480 ? ${size%x*} / 640 : ${size#*x} / 480 ))
  [ "$scale" -ge 1 ] || { differ="a screen of $size"; return 1; }
  [ "$want_for" = "$1 $size" ] || convert "$1" -scale "$((scale * 100))%" -background black \
    -gravity center -extent "$size" "png24:$want"
  want_for="$1 $size"
  differ=$(compare -metric AE "$shot" "$want" null: 2>&1)
  [ "$differ" = 0 ]
}

# picture_is for the golden picture NAME.
screen_is() { picture_is "$GOLDEN_DIR/$1.png" "${2:-root}"; }
want_for=""

# Waits (up to 5 s) until the screen (or the X window given) shows the golden picture NAME (see
# screen_is). A mismatch keeps the screenshot as NAME.actual.png in TMPDIR.
expect_screen() {
  for _ in $(seq 100); do
    screen_is "$@" && { echo "$1: matches at scale $scale on $size"; return 0; }
    sleep 0.05
  done
  cp "$shot" "${TMPDIR:-/tmp}/$1.actual.png"
  fail "$1: $differ pixels differ, screenshot in ${TMPDIR:-/tmp}/$1.actual.png"
}

# True when the started program's window shows the golden picture NAME now, read in the window's
# own visual (window_match); $matched then holds its line.
matched=""
window_is() { matched=$("$WINDOW_MATCH" "$window" "$GOLDEN_DIR/$1.png" 2>&1); }

# Waits (up to 20 s) until the started program's window shows the golden picture NAME.
expect_window() {
  within_20s window_is "$1" || fail "$1: $matched"
  echo "$1: $matched"
}

# Waits (up to 20 s) for the started program to end and checks its exit code is 0.
expect_exit() {
  local rc=0
  wait_exit "$1" || rc=$?
  [ "$rc" = 0 ] || fail "exit code $rc $1"
}
