#!/usr/bin/env bash
# Without a display the start-up fails with a plain message and exit code 1.
. "$(dirname "$0")/lib.sh"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$KEY_ECHO" >"$out" 2>/dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "exit code $rc"
grep -qx "Graphic error detected : no graphics display found" "$out" || fail "no failure message"
echo "no display: message and exit code 1"
