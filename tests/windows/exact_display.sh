#!/usr/bin/env bash
# turnwise.exe under Wine on a display of just 640x480 (run with -s 640x480x24): F11 keeps it full
# screen, since a window with its frame would push the prompt bar off the screen; the screen stays
# the whole picture, as the Linux replay shows it, and Alt+F4 ends it with exit code 0.
. "$(dirname "$0")/../xvfb/lib.sh"
. "$(dirname "$0")/wine_lib.sh"
need_screenshots
: "${REPLAY:?}" "${TURNWISE_EXE:?}"
start_wine
start_program wine "$TURNWISE_EXE"
expect_replay ""
xdotool key F11
type_checked c=C  # drawn once F11 has been handled
xdotool key alt+F4
expect_exit "after Alt+F4"
echo "a 640x480 display keeps the whole picture after F11"
