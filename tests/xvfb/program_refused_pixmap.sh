#!/usr/bin/env bash
# The real program on a server that refuses its picture's pixmap (refuse_pixmaps, preloaded): the
# error is caught while the window is set up, the program scales the picture itself instead, and
# the main screen shows each pixel as the golden picture; SIGTERM ends it (exit status 143).
. "$(dirname "$0")/lib.sh"
: "${TURNWISE:?}" "${GOLDEN_DIR:?}" "${WINDOW_MATCH:?}" "${REFUSE_PIXMAPS:?}"
if ldd "$TURNWISE" | grep -q libasan; then echo "skipped: sanitizer build"; exit 77; fi
start_program env LD_PRELOAD="$REFUSE_PIXMAPS" "$TURNWISE"
expect_window main_screen
stop_echo TERM
grep -q . "$out" && fail "output: $(cat "$out")"
echo "refused pixmap: the program scaled the picture itself"
