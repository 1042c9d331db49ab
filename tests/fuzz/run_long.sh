#!/usr/bin/env bash
# Long libFuzzer runs of the engine, for a soak before a release or after a change to the engine:
# builds as run_short.sh does, then runs each target for SECONDS on JOBS processes. New inputs go
# to BUILD_DIR/tests/fuzz/corpus/NAME, crashes to BUILD_DIR/tests/fuzz/artifacts/, logs to
# BUILD_DIR/tests/fuzz/long-NAME/. The key-sequence fuzzer runs too, with many sessions.
# Usage: tests/fuzz/run_long.sh [BUILD_DIR] [SECONDS] [JOBS]   (default build/fuzz 600 4)
# To keep what a run found: NAME=solvers; BUILD_DIR/tests/fuzz/fuzz_$NAME -merge=1 \
#   tests/fuzz/corpus/$NAME BUILD_DIR/tests/fuzz/corpus/$NAME
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${1:-build/fuzz}
seconds=${2:-600}
jobs=${3:-4}

tests/fuzz/run_short.sh "$build"
out="$build/tests/fuzz"
status=0
for name in coil_model solvers number_text; do
  mkdir -p "$out/long-$name"
  echo "== $name: $seconds s on $jobs jobs"
  (cd "$out/long-$name" && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "../fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -jobs="$jobs" -workers="$jobs" \
      -artifact_prefix="../artifacts/$name-" "../corpus/$name" "$root/tests/fuzz/corpus/$name") || status=1
  grep -h "most evaluations" "$out/long-$name"/fuzz-*.log 2>/dev/null | sort | uniq -c | sort -rn | head -8 || true
done

# The key-sequence fuzzer in a sanitizer build, many sessions from a seed of the clock.
sanitize="$build-keys"
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURNWISE_SANITIZE=ON -DTURNWISE_APP=OFF \
  -DTURNWISE_BENCH=OFF >/dev/null
cmake --build "$sanitize" -j"$(nproc)" --target key_fuzz turnwise-replay
seed=$(date +%s)
echo "== key_fuzz: 20000 sessions, seed $seed"
"$sanitize/tests/fuzz/key_fuzz" --sessions 20000 --keys 400 --seed "$seed" --out "$sanitize/key_fuzz_failures" || status=1
exit $status
