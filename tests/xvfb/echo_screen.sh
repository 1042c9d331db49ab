#!/usr/bin/env bash
# The full-screen window shows the headless picture scaled by the whole factor and centred on black.
. "$(dirname "$0")/lib.sh"
command -v import >/dev/null 2>&1 || { echo "skipped: ImageMagick import is not installed"; exit 77; }
start_echo
shot=$(mktemp --suffix=.png)
diff_png=${SCREEN_DIFF:-$(dirname "$shot")/turnwise_screen_diff.png}
# The window manager may still be placing the window: poll until the picture matches.
for _ in $(seq 50); do
  import -window root "png24:$shot" 2>/dev/null && "$SCREEN_MATCH" "$shot" "$diff_png" >"$shot.log" && break
  sleep 0.05
done
cat "$shot.log"
grep -q " 0 pixels differ" "$shot.log" || fail "screenshot differs, see $diff_png"
rm -f "$shot" "$shot.log"
stop_echo TERM
