#!/usr/bin/env bash
# The real program in its full-screen window: one calculation of each form typed with real key
# presses; each result screen is compared with its golden picture (scaled by the whole factor the
# window shows it with, centred on black), then Esc leaves the form and Enter at "Q u i t ?" ends
# the program with exit code 0.
# Needs TURNWISE (the program) and GOLDEN_DIR (tests/golden) in the environment; runs under run_xvfb.sh.
. "$(dirname "$0")/lib.sh"
for tool in import convert compare identify; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: ImageMagick $tool is not installed"; exit 77; }
done
: "${TURNWISE:?}" "${GOLDEN_DIR:?}"
shot=$(mktemp --suffix=.png)
want=$(mktemp --suffix=.png)
trap 'if [ -n "$echo_pid" ]; then kill "$echo_pid" 2>/dev/null; fi; rm -f "$out" "$shot" "$want"' EXIT

# Waits (up to 5 s) until the whole X screen shows the golden picture NAME.
expect_screen() {
  local differ=""
  import -window root "png24:$shot" 2>/dev/null || fail "no screenshot"
  local size scale
  size=$(identify -format '%wx%h' "$shot")
  scale=$(( ${size%x*} / 640 < ${size#*x} / 480 ? ${size%x*} / 640 : ${size#*x} / 480 ))
  convert "$GOLDEN_DIR/$1.png" -scale "$((scale * 100))%" -background black -gravity center \
    -extent "$size" "png24:$want"
  for _ in $(seq 100); do
    differ=$(compare -metric AE "$shot" "$want" null: 2>&1)
    [ "$differ" = 0 ] && { echo "$1: matches at scale $scale on $size"; return 0; }
    sleep 0.05
    import -window root "png24:$shot" 2>/dev/null
  done
  cp "$shot" "${TMPDIR:-/tmp}/forms_calculation_$1.actual.png"
  fail "$1: $differ pixels differ, screenshot in ${TMPDIR:-/tmp}/forms_calculation_$1.actual.png"
}

# Every field discards keys typed before it opens: the keys go one by one with time for each row.
keys() { xdotool key --delay 150 "$@"; }

"$TURNWISE" >>"$out" 2>&1 &
echo_pid=$!
window=""
for _ in $(seq 1500); do  # a loaded machine may take seconds to map the window
  window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.01
done
[ -n "$window" ] || fail "no window"

expect_screen main_screen
window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' | tail -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null

# Choice A: L 20, D 10, d .5, W 20, then Enter on "Calculate inductance": 1.78µH in yellow.
keys a 2 0 Return 1 0 Return period 5 Return 2 0 Return Return
expect_screen form_inductance_yellow
keys Escape; expect_screen main_screen

# Choice B: L 20, D 10, d .5, 10 µH: three proposals in yellow.
keys b 2 0 Return 1 0 Return period 5 Return 1 0 Return Return
expect_screen form_windings_yellow
keys Escape; expect_screen main_screen

keys Escape Return
wait "$echo_pid"
rc=$?
echo_pid=""
[ "$rc" = 0 ] || fail "exit code $rc after Enter at the quit prompt"
echo "one calculation of each form; exit code 0 after Enter at the quit prompt"
