#!/usr/bin/env bash
# Soak of the real program in its window: tours through every screen with real key presses
# (information screens, both forms with several calculations, Alt restores, cursor keys, ten-digit
# values, the refused quit), each tour ending on the main screen, compared with its golden picture.
# Resident memory is sampled after every tour and must not grow; CPU use is measured while a
# result waits for a key. Then the window is closed once in every screen (exit code 0 each time), and
# SIGTERM is sent while a result is shown (the program ends as the signal does: 143).
# Needs TURNWISE (the program) and GOLDEN_DIR (tests/golden); runs under run_xvfb.sh.
# SOAK_TOURS sets the number of tours (default 25, 80 keys each); each key is typed once the program
# has taken the one before (type_keys of lib.sh). With SOAK_SANITIZED=1 memory is reported but not
# judged: the sanitizer's quarantine keeps freed memory by design.
. "$(dirname "$0")/lib.sh"
need_screenshots
tours=${SOAK_TOURS:-25}
max_growth_kb=512 # resident memory may differ this much between the first and the last tour
max_idle_cpu=5    # percent of one core while waiting for a key

keys_sent=0
keys() {
  type_keys "$@"
  keys_sent=$((keys_sent + $#))
}

# Starts the program (start_program of lib.sh waits for its window to have the keyboard focus)
# and waits for its main screen.
open_program() {
  start_program "$TURNWISE"
  expect_screen main_screen
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$echo_pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$echo_pid/stat"; }

# Key paths from the main screen to each screen; the last two show a result.
declare -A path=(
  [main_menu]=""
  [quit_confirmation]="Escape"
  [info_menu]="c"
  [info_page]="c a"
  [inductance_row]="a 2 0"
  [windings_row]="b 1"
  [inductance_result]="a 2 0 Return 1 0 Return period 5 Return 2 0 Return Return"
  [windings_result]="b 2 0 Return 1 0 Return period 5 Return 1 0 Return Return"
)

# One tour, from the main screen back to it.
tour() {
  # The information screens; the key that ends "Press any key" is dropped.
  keys c a space b space c Return Escape
  # Form A: a calculation, the next with W typed over and restored with a lone Alt, W 0 for the
  # close-wound count, then cursor-up from row 1 to the calculate row.
  keys a 2 0 Return 1 0 Return period 5 Return 2 0 Return Return
  keys Return 9 alt Down Down Down BackSpace BackSpace 0 Return Return
  keys Return Up Return Escape
  # Form B: a calculation, one with a length of ten digits, one with the length 0 (the fewest
  # windings), then Esc at the result.
  keys b 2 0 Return 1 0 Return period 5 Return 1 0 Return Return
  keys Return Escape 1 2 3 4 5 6 7 8 9 0 Return Return Return Return Return
  keys Return Escape 0 Return Down Down Down Return Escape
  # The quit confirmation, refused.
  keys Escape x
}

open_program
pid_started=$echo_pid
first_kb="" last_kb="" peak_kb=0
for i in $(seq "$tours"); do
  tour
  expect_screen main_screen
  kb=$(rss_kb)
  [ -n "$first_kb" ] || first_kb=$kb
  last_kb=$kb
  [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
done
[ "$echo_pid" = "$pid_started" ] || fail "the program was restarted"

# Idle CPU with a result of form B waiting for a key.
# shellcheck disable=SC2086
keys ${path[windings_result]}
sleep 0.5
hz=$(getconf CLK_TCK)
before=$(cpu_ticks)
start=$(date +%s%N)
sleep 3
after=$(cpu_ticks)
ns=$(( $(date +%s%N) - start ))
idle=$(awk -v t=$((after - before)) -v hz="$hz" -v ns="$ns" 'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }')
stop_echo TERM  # at the result of form B

echo "tours: $tours, keys: $keys_sent; resident memory after the first tour ${first_kb} kB, after the last ${last_kb} kB, peak ${peak_kb} kB"
echo "idle CPU at a result screen: ${idle}%"
if [ "${SOAK_SANITIZED:-0}" != 1 ] && [ $((last_kb - first_kb)) -gt "$max_growth_kb" ]; then
  fail "resident memory grew by $((last_kb - first_kb)) kB over $tours tours"
fi
awk -v c="$idle" -v m="$max_idle_cpu" 'BEGIN { exit !(c <= m) }' || fail "idle CPU ${idle}% above ${max_idle_cpu}%"

# The window closed in every screen, and SIGTERM at the result of form A.
for screen in "${!path[@]}"; do
  open_program
  # shellcheck disable=SC2086
  [ -z "${path[$screen]}" ] || keys ${path[$screen]}
  sleep 0.2
  xdotool key alt+F4  # openbox closes the window
  expect_exit "after closing the window at $screen"
done
echo "window closed in ${#path[@]} screens: exit code 0 each time"
open_program
# shellcheck disable=SC2086
keys ${path[inductance_result]}
sleep 0.2
stop_echo TERM  # at the result of form A
echo "SIGTERM at both result screens: exit status 143"
