# Helpers for the Windows program's checks under Wine, sourced after tests/xvfb/lib.sh by scripts
# run under tests/xvfb/run_xvfb.sh. The environment holds WINEPREFIX (made by tools/windows-check.sh),
# REPLAY (the Linux build's turnwise-replay) and TURNWISE_EXE (the program to run).
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine's server for this display: one left from a run without a display would show nothing here.
# A first program brings up Wine's own services, so that their start lands in no test.
start_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wineserver -p
  wine cmd.exe /c ver >/dev/null 2>&1 || fail "Wine does not run a program"
  trap 'if [ -n "$echo_pid" ]; then kill "$echo_pid" 2>/dev/null; fi; wineserver -k 2>/dev/null; rm -f "$out" $shot $want $picture' EXIT
}

picture=$(mktemp --suffix=.png)

# True when the screen (the root window, or the X window given) shows the replay's picture
# $picture (picture_is of tests/xvfb/lib.sh).
shows_picture() { picture_is "$picture" "${1:-root}"; }

# Waits (up to 20 s) until the screen (or the X window given, or $capture) shows what the Linux
# replay of the key script shows. A mismatch keeps the screenshot in TMPDIR.
capture=""
expect_replay() {
  "$REPLAY" --png "$picture" "$1" >/dev/null || fail "turnwise-replay refused '$1'"
  want_for=""
  local deadline=$((SECONDS + 20))
  until shows_picture "${2:-$capture}"; do
    if [ $SECONDS -ge $deadline ]; then
      cp "$shot" "${TMPDIR:-/tmp}/windows-replay.actual.png"
      fail "after '$1': $differ pixels differ from the replay (screenshot in ${TMPDIR:-/tmp}/windows-replay.actual.png)"
    fi
    sleep 0.05
  done
}

# Types keys one at a time, each once the screen shows what the replay shows after it (every
# field discards keys typed before it opens). Arguments: xdotool key names and the key script
# they stand for, as KEY=SCRIPT; $script holds the whole session so far.
script=""
type_checked() {
  local pair
  for pair in "$@"; do
    xdotool key "${pair%%=*}"
    script+="${pair#*=}"
    expect_replay "$script"
  done
}

# As type_checked, with text that comes without keys (VK_PACKET, as from the touch keyboard): each
# argument is one UTF-16 unit in hex and the key script it stands for, as HEX=SCRIPT.
type_text_checked() {
  local pair
  for pair in "$@"; do
    wine "${SEND_TEXT:?}" "${pair%%=*}" || fail "send-text ${pair%%=*} failed"
    script+="${pair#*=}"
    expect_replay "$script"
  done
}

# The X window of the program, shown and with the keyboard; $window.
find_window() {
  window=""
  local deadline=$((SECONDS + 20)) found=""
  while [ $SECONDS -lt $deadline ]; do
    found=$(xdotool search --onlyvisible --name '^Turnwise V1\.0$' 2>/dev/null | tail -n 1)
    [ -n "$found" ] && { window=$found; return 0; }
    sleep 0.05
  done
  fail "no window"
}
