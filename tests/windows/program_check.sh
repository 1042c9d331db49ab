#!/usr/bin/env bash
# turnwise.exe under Wine in its full-screen window (run under run_xvfb.sh -s 1280x1024x24): every
# screen of a session compared pixel for pixel with what the Linux build's turnwise-replay shows
# after the same keys: the main screen, one calculation of each form (the first partly typed as
# text without keys, VK_PACKET, the second on the keypad with Num Lock on), a lone Alt (restores
# the field), Alt held across a focus change (does not), F11 to a window (where F10 opens no window
# menu) and Alt+Enter back; Alt+F4 then ends the program with exit code 0, and a second run is
# closed from outside (taskkill asks its window to close), exit code 0 too.
# Prints the start time and the idle CPU time of the program.
. "$(dirname "$0")/../xvfb/lib.sh"
. "$(dirname "$0")/wine_lib.sh"
need_screenshots
: "${REPLAY:?}" "${TURNWISE_EXE:?}"
numlockx on
start_wine

xmessage -name other "another window" >/dev/null 2>&1 &
other_pid=$!
within_20s xdotool search --onlyvisible --name '^other$' >/dev/null || fail "no other window"
other=$(xdotool search --onlyvisible --name '^other$' | tail -n 1)

started=$(date +%s%N)
start_program wine "$TURNWISE_EXE"
expect_replay ""
echo "start: $(( ($(date +%s%N) - started) / 1000000 )) ms to the main screen under Wine"
expect_screen main_screen

# Idle: the program waits for a key and should use no processor time meanwhile.
ticks() { awk '{print $14 + $15}' "/proc/$echo_pid/stat"; }
before=$(ticks)
sleep 5
echo "idle: $(( $(ticks) - before )) clock ticks of CPU in 5 s ($(getconf CLK_TCK) per second)"

# Choice A on the main keys (the length and the wire's point as text without keys, as the touch
# keyboard sends it), choice B on the keypad.
type_checked a=A
type_text_checked 32=2 30=0
type_checked Return={Enter} 1=1 0=0 Return={Enter}
type_text_checked 2C=,
type_checked 5=5 Return={Enter} 2=2 0=0 Return={Enter} Return={Enter}
expect_screen form_inductance_yellow
type_checked Escape={Esc}
type_checked b=B KP_Down=2 KP_Insert=0 KP_Enter={Enter} KP_End=1 KP_Insert=0 KP_Enter={Enter} KP_Delete=. KP_Begin=5 \
  KP_Enter={Enter} KP_End=1 KP_Insert=0 KP_Enter={Enter} KP_Enter={Enter}
expect_screen form_windings_yellow
type_checked Escape={Esc}

# A lone Alt throws the typed 3 away; Alt held while the focus goes away and comes back keeps the 4.
type_checked a=A 3=3 alt={Alt} 4=4
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
xdotool keydown alt
xdotool windowactivate "$other"; within_20s focused "$other" || fail "the focus did not go to the other window"
xdotool windowactivate "$window"; within_20s focused "$window" || fail "the focus did not come back"
xdotool keyup alt
type_checked 5=5
echo "a lone Alt restored the field; Alt across a focus change did not"

# F11: a window at the largest whole factor that fits (here 1); Alt+Enter: full screen again.
xdotool key F11
find_window
within_20s shows_picture "$window" || fail "F11: the window does not show the picture ($differ)"
echo "F11: a window of $size"
# In the window, F10 opens no window menu: it is the program's key, and the next key reaches the
# program. (Alt+Space cannot be tried here: openbox takes it for its own window menu first.)
capture=$window
type_checked F10={F10} 7=7
capture=""
echo "F10: no window menu"
xdotool key alt+Return
expect_replay "$script"
echo "Alt+Enter: full screen again"
type_checked 6=6

xdotool key alt+F4
expect_exit "after Alt+F4"
echo "Alt+F4: exit code 0"

start_program wine "$TURNWISE_EXE"
expect_replay ""
wine taskkill /im turnwise.exe >/dev/null 2>&1 || fail "taskkill refused"
expect_exit "after a close from outside"
echo "closed from outside: exit code 0"
kill "$other_pid" 2>/dev/null
