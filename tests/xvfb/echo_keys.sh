#!/usr/bin/env bash
# Each key arrives as the PC byte stream: plain bytes, 0 and a scan code; a lone Alt as flag changes,
# Alt+letter as 0 and its scan code alone.
. "$(dirname "$0")/lib.sh"
start_echo

# µ first, on its own, from a key of its own: xdotool would otherwise map µ to a spare key only
# while it types, and a program that looks the key up after the mapping is gone sees another key.
# The keyboard map gets µ on the unused key code 252 for good, so xdotool presses that key.
setxkbmap -print | sed 's/xkb_symbols[^{]*{/&\n    key <I252> { [ mu, mu ] };/' | xkbcomp -w 0 - "$DISPLAY" ||
  fail "could not give µ a key"
xdotool key mu
wait_line "key 230"
sleep 0.1  # nothing more may arrive
[ "$(cat "$out")" = "key 230" ] || fail "µ did not arrive as 230 alone"
: >"$out"

keys=(a shift+a 1 period space Return KP_Enter Escape BackSpace Tab ctrl+a ctrl+z
      Up Down Left Right Home End Prior Next Insert Delete
      F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F12 alt alt+q alt+p alt+a alt+l alt+z alt+m)
expected=(97 65 49 46 32 13 13 27 8 9 1 26
          "0 72" "0 80" "0 75" "0 77" "0 71" "0 79" "0 73" "0 81" "0 82" "0 83"
          "0 59" "0 60" "0 61" "0 62" "0 63" "0 64" "0 65" "0 66" "0 67" "0 68" "0 134"
          alt "0 16" "0 25" "0 30" "0 38" "0 44" "0 50")
want=$(mktemp)
for e in "${expected[@]}"; do
  set -- $e
  if [ "$1" = alt ]; then
    echo "alt 1" >>"$want"
    shift
  fi
  for byte in "$@"; do echo "key $byte" >>"$want"; done
  [ "$e" = "${e#alt}" ] || echo "alt 0" >>"$want"
done

xdotool key --delay 20 "${keys[@]}"
wait_lines "$(wc -l <"$want")"
sleep 0.1  # nothing more may arrive
diff "$want" "$out" || fail "keys differ (expected < > echoed)"
rm -f "$want"
stop_echo TERM
echo "all keys as expected"
