#!/usr/bin/env bash
# The keyboard of every user: the keypad's decimal key types the point on a German layout, the
# letter keys of a Russian layout type (and combine with Shift and Alt as) the Latin letters at their
# places, and a digit or the point after a dead key of US international is not swallowed. AltGr and Compose are
# no Alt: AltGr types what the layout puts there (German braces and µ, the Lithuanian digits) and
# Compose composes, and neither shows as Alt; Alt+digit types nothing and shows no Alt either (only
# a lone Alt does). Shift turns the keypad's Num Lock round, as in X and on the PC.
# The right Alt key is X key code 108 (evdev), typed by its code as a keyboard would.
. "$(dirname "$0")/lib.sh"
command -v setxkbmap >/dev/null 2>&1 || { echo "skipped: setxkbmap is not installed"; exit 77; }
start_echo

# Switches the layout; the program has the new keymap once a key typed after it arrives.
layout() {
  setxkbmap "$@" || fail "setxkbmap $* failed"
  xdotool key Escape
  wait_line "key 27"
  : >"$out"
}
# Types the keys, waits for the last expected line and compares all of them.
expect_keys() {
  local keys=$1
  shift
  xdotool key $keys
  wait_line "${!#}"
  printf '%s\n' "$@" | diff - "$out" || fail "$keys on $(setxkbmap -query | awk '/layout|variant/ {printf "%s ", $2}')"
  : >"$out"
}

layout de
expect_keys "KP_Separator" "key 46"                       # the keypad's comma key (Num Lock on)
expect_keys "1 keydown 108 key 7 keyup 108 key 2" "key 49" "key 123" "key 50"   # AltGr+7: {
expect_keys "1 2 keydown 108 key m keyup 108" "key 49" "key 50" "key 230"   # AltGr+m: µ
layout lt
expect_keys "keydown 108 key 10 11 keyup 108" "key 49" "key 50"   # AltGr on the digit row: the digits
layout ru
expect_keys "Cyrillic_ef shift+Cyrillic_es" "key 97" "key 67"
expect_keys "alt+Cyrillic_ve" "key 0" "key 32"             # Alt+D
layout us -variant intl
expect_keys "dead_acute 1 dead_grave 2 dead_acute e" "key 49" "key 50" "key 130"   # é composed
expect_keys "dead_acute period 5" "key 46" "key 53"       # the point after a dead key: .5, not 5
layout us -option compose:ralt
expect_keys "1 108 apostrophe e" "key 49" "key 130"         # Compose on the right Alt key: é
layout us -option ""
expect_keys "1 alt+2 3" "key 49" "key 51"                    # Alt+2 types nothing
expect_keys "4 alt" "key 52" "alt 1" "alt 0"                 # a lone Alt

# The keypad's 1 (X key code 87) with Shift and without, Num Lock on and off.
num_lock() { xset q | grep -q "Num Lock: *$1"; }
num_lock on || { xdotool key Num_Lock; within_20s num_lock on || fail "Num Lock does not go on"; }
expect_keys "87 shift+87" "key 49" "key 0" "key 79"         # 1, then Shift: End
xdotool key Num_Lock; within_20s num_lock off || fail "Num Lock does not go off"
expect_keys "87 shift+87" "key 0" "key 79" "key 49"         # End, then Shift: 1
stop_echo TERM
echo "keypad point, Russian letters by place, digits and the point after dead keys as expected"
