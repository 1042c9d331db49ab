#!/usr/bin/env bash
# Figures of the browser build: a clean build of the page, the sizes of its files (plain and
# gzip -9; the site together, and the single file), and from a run of the browser test the page load to the first picture, key to canvas
# and the CPU use of a page whose result waits for a key.
# Usage: bench/web.sh   (needs build/release/tools/turnwise-replay and build/release/calc/turnwise-calc,
# e.g. after tools/web-check.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=build/web-bench
rm -rf "$build"
start=$(date +%s%N)
emcmake cmake -S . -B "$build" -DTURNWISE_WEB=ON -DTURNWISE_WEB_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
  -DTURNWISE_WEB_SITE="$PWD/$build/site" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target turnwise_site >/dev/null
echo "clean build of the page (configure and build, ${JOBS:-$(nproc)} jobs): $(( ($(date +%s%N) - start) / 1000000 )) ms"
site_plain=0
site_gzip=0
for path in "$build"/site/*; do
  file=$(basename "$path")
  plain=$(stat -c %s "$path")
  gzipped=$(gzip -9c "$path" | wc -c)
  echo "$file: $plain bytes, $gzipped gzipped"
  if [ "$file" != turnwise.html ]; then
    site_plain=$((site_plain + plain))
    site_gzip=$((site_gzip + gzipped))
  fi
done
echo "the site without the single file: $site_plain bytes, $site_gzip gzipped"
node tests/web/browser_test.js "$build/site" build/release/tools/turnwise-replay build/release/calc/turnwise-calc tests/golden |
  grep -E '^(figures|[0-9]+ check)'
