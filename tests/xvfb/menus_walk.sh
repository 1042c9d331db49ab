#!/usr/bin/env bash
# The real program in its full-screen window: walks the information sub-menu and the quit
# confirmation with real key presses, compares every screen with its golden picture (scaled by the
# whole factor the window shows it with, centred on black) and checks that Enter at "Q u i t ?"
# ends the program with exit code 0.
# Needs TURNWISE (the program) and GOLDEN_DIR (tests/golden) in the environment; runs under run_xvfb.sh.
. "$(dirname "$0")/lib.sh"
for tool in import convert compare; do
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
  cp "$shot" "${TMPDIR:-/tmp}/menus_walk_$1.actual.png"
  fail "$1: $differ pixels differ, screenshot in ${TMPDIR:-/tmp}/menus_walk_$1.actual.png"
}

key() { xdotool key "$1"; }  # to the window with the focus

"$TURNWISE" >>"$out" 2>&1 &
echo_pid=$!
window=""
for _ in $(seq 500); do
  window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.01
done
[ -n "$window" ] || fail "no window"

# Each key only once its screen shows: every menu discards keys typed ahead of it.
expect_screen main_screen
window=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' | tail -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
key c;      expect_screen info_menu      # C: the information sub-menu
key c;      expect_screen info_special   # its C, though the hint names only A and B
key Escape; expect_screen info_menu      # the key ending "Press any key" is dropped, Esc too
key a;      expect_screen info_features
key space;  expect_screen info_menu
key B;      expect_screen info_about     # upper case chooses like lower case
key space;  expect_screen info_menu
key Escape; expect_screen main_screen    # Esc in the sub-menu: back, work area rebuilt
key Escape; expect_screen quit_screen
key x;      expect_screen main_screen    # any key but Enter stays
key Escape; expect_screen quit_screen
key Return
wait "$echo_pid"
rc=$?
echo_pid=""
[ "$rc" = 0 ] || fail "exit code $rc after Enter at the quit prompt"
echo "menus walked; exit code 0 after Enter at the quit prompt"
