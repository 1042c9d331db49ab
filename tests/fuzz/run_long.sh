#!/usr/bin/env bash
# Long runs of all three, for a soak before a release or after a change to the engine or screens:
#  1. the engine's libFuzzer targets (built as run_short.sh does), each for SECONDS on JOBS
#     processes; new inputs go to BUILD_DIR/tests/fuzz/corpus/NAME, crashes to
#     BUILD_DIR/tests/fuzz/artifacts/, logs to BUILD_DIR/tests/fuzz/long-NAME/;
#  2. the key-sequence fuzzer in a sanitizer build (BUILD_DIR-keys), KEY_SESSIONS sessions of up to
#     400 keys from a seed of the clock; failing sessions go to BUILD_DIR-keys/key_fuzz_failures/;
#  3. the soak of the real program under Xvfb (BUILD_DIR-app), SOAK_TOURS tours of 80 keys.
# Usage: tests/fuzz/run_long.sh [BUILD_DIR] [SECONDS] [JOBS]   (default build/fuzz 600 4;
#        KEY_SESSIONS default 5000, SOAK_TOURS default 200)
# To keep what a run found: NAME=solvers; BUILD_DIR/tests/fuzz/fuzz_$NAME -merge=1 \
#   tests/fuzz/corpus/$NAME BUILD_DIR/tests/fuzz/corpus/$NAME
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${1:-build/fuzz}
seconds=${2:-600}
jobs=${3:-4}
status=0

tests/fuzz/run_short.sh "$build"
out="$build/tests/fuzz"
for name in coil_model solvers number_text; do
  mkdir -p "$out/long-$name"
  echo "== $name: $seconds s on $jobs jobs"
  (cd "$out/long-$name" && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "../fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -jobs="$jobs" -workers="$jobs" \
      -artifact_prefix="../artifacts/$name-" "../corpus/$name" "$root/tests/fuzz/corpus/$name") || status=1
  grep -h "^Done\|most evaluations" "$out/long-$name"/fuzz-*.log 2>/dev/null | sort | uniq -c || true
done

keys="$build-keys"
cmake -S . -B "$keys" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURNWISE_SANITIZE=ON -DTURNWISE_APP=OFF \
  -DTURNWISE_BENCH=OFF >/dev/null
cmake --build "$keys" -j"$(nproc)" --target key_fuzz turnwise-replay
seed=$(date +%s)
echo "== key_fuzz: ${KEY_SESSIONS:-5000} sessions, seed $seed"
"$keys/tests/fuzz/key_fuzz" --sessions "${KEY_SESSIONS:-5000}" --keys 400 --seed "$seed" \
  --out "$keys/key_fuzz_failures" || status=1

app="$build-app"
cmake -S . -B "$app" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURNWISE_BENCH=OFF >/dev/null
cmake --build "$app" -j"$(nproc)" --target turnwise
echo "== soak: ${SOAK_TOURS:-200} tours"
soak=0
SOAK_TOURS=${SOAK_TOURS:-200} TURNWISE="$app/screens/turnwise" GOLDEN_DIR="$root/tests/golden" \
  tests/xvfb/run_xvfb.sh tests/xvfb/soak_program.sh || soak=$?
[ "$soak" = 0 ] || [ "$soak" = 77 ] || status=1
exit $status
