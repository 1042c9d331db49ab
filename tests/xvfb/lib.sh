# Helpers for the real-window tests, sourced by each test script under run_xvfb.sh.
# Needs KEY_ECHO (the key echo program) in the environment.
set -u
out=$(mktemp)
echo_pid=""
window=""
trap 'if [ -n "$echo_pid" ]; then kill "$echo_pid" 2>/dev/null; fi; rm -f "$out"' EXIT

# Libraries below us (X11, SDL, Mesa) keep memory until exit; our own leaks are found by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

fail() {
  echo "FAIL: $*"
  echo "--- key echo output:"
  cat "$out"
  exit 1
}

# Waits (up to 5 s) until the echo output has a line matching the pattern.
wait_line() {
  for _ in $(seq 500); do
    grep -qx -- "$1" "$out" && return 0
    sleep 0.01
  done
  fail "no line '$1'"
}

# Waits (up to 5 s) until the echo output has at least this many lines.
wait_lines() {
  for _ in $(seq 500); do
    [ "$(wc -l <"$out")" -ge "$1" ] && return 0
    sleep 0.01
  done
  fail "expected $1 lines"
}

# Starts the key echo program and waits until its window is shown and has the keyboard.
start_echo() {
  "$KEY_ECHO" >>"$out" 2>&1 &
  echo_pid=$!
  wait_line ready
  window=$(xdotool search --sync --onlyvisible --name '^Turnwise V1\.0$' | head -n 1)
  [ -n "$window" ] || fail "no window"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  : >"$out"  # from here on only keys
}

# Ends the echo program with a signal and returns its exit code.
stop_echo() {
  kill "-$1" "$echo_pid"
  wait "$echo_pid"
  local rc=$?
  echo_pid=""
  return $rc
}

# The window size as WIDTHxHEIGHT.
window_size() {
  xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'
}
