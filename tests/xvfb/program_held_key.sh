#!/usr/bin/env bash
# A held key costs the real program next to nothing: with x held at the main menu (the X server
# repeating it 25 times a second) the program's own CPU time stays below 2 % of the time held, and
# its main thread wakes fewer than 10 times a repeat. A window that lets each key event start a
# loop of wake-ups through the X server (SDL's own wake-up messages, which the host drops) costs
# 4 % here and 6 to 12 % on larger screens, with some 60 wake-ups a repeat; without the loop it is
# 0.3 % and one or two. The figure is the program's CPU time (all its threads, in nanoseconds, from
# /proc), so a loaded machine, which gives the program less time, never makes it larger; that the
# key did repeat is checked too, so that a key that never repeated cannot pass for a cheap one.
. "$(dirname "$0")/lib.sh"
: "${TURNWISE:?}"
held_seconds=4
repeats_per_second=25
max_percent=2
max_wakeups=$((held_seconds * repeats_per_second * 10))
min_wakeups=$((held_seconds * 5))  # the main thread wakes for each repeat that reaches it

# The CPU time of all the program's threads so far, in nanoseconds.
cpu_ns() { cat /proc/"$echo_pid"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {print ns + 0}'; }

start_program "$TURNWISE"
type_keys Escape Escape  # the quit confirmation and back: the main menu has drawn and waits
xset r on
xset r rate 200 "$repeats_per_second"
sleep 0.5
before=$(cpu_ns) woken=$(main_switches) start=$(date +%s%N)
xdotool keydown x
sleep "$held_seconds"
xdotool keyup x
after=$(cpu_ns) wakeups=$(( $(main_switches) - woken )) ns=$(( $(date +%s%N) - start ))
percent=$(awk -v cpu=$((after - before)) -v ns="$ns" 'BEGIN { printf "%.2f", 100 * cpu / ns }')
echo "x held for $(awk -v ns="$ns" 'BEGIN { printf "%.1f", ns / 1e9 }') s: the program used $percent % of a core," \
  "its main thread woke $wakeups times"
[ "$wakeups" -ge "$min_wakeups" ] || fail "the key did not repeat (the main thread woke $wakeups times)"
awk -v p="$percent" -v max="$max_percent" 'BEGIN { exit !(p < max) }' ||
  fail "a held key costs $percent % of a core (more than $max_percent %)"
[ "$wakeups" -lt "$max_wakeups" ] || fail "a held key woke the program $wakeups times (a loop of wake-ups)"
type_keys Escape Return
expect_exit "after the quit"
