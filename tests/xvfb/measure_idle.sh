#!/usr/bin/env bash
# Prints the CPU use of a real window waiting for a key, and how long a key takes to come through.
# Run it under the harness: tests/xvfb/run_xvfb.sh tests/xvfb/measure_idle.sh [SECONDS]
# with KEY_ECHO set to the key echo program (build/tests/xvfb/key_echo).
. "$(dirname "$0")/lib.sh"
seconds=${1:-5}
start_echo
sleep 0.5  # let the first picture settle

ticks() { awk '{print $14 + $15}' "/proc/$echo_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s%N)
sleep "$seconds"
after=$(ticks)
elapsed=$(( $(date +%s%N) - start ))
awk -v t=$((after - before)) -v hz="$hz" -v ns="$elapsed" \
  'BEGIN { printf "idle CPU: %.2f%% over %.1f s (%d ticks)\n", 100 * t / hz / (ns / 1e9), ns / 1e9, t }'

# Key latency, averaged over 20 keys: from starting xdotool to the echo line, and from xdotool's
# return (the key has been sent) to the echo line.
total=0
after_send=0
for i in $(seq 20); do
  : >"$out"
  t0=$(date +%s%N)
  xdotool key x
  t1=$(date +%s%N)
  until grep -q "key 120" "$out"; do :; done
  t2=$(date +%s%N)
  total=$(( total + t2 - t0 ))
  after_send=$(( after_send + t2 - t1 ))
done
awk -v ns="$total" -v sent="$after_send" 'BEGIN { printf "key to program: %.2f ms with xdotool start-up, %.2f ms after xdotool returned\n", ns / 20 / 1e6, sent / 20 / 1e6 }'
stop_echo TERM
