#!/usr/bin/env bash
# The browser build's checks: the engine and number-text test suites built with emscripten and run
# under node, then the built page in headless Chromium and in headless Firefox, keys through their
# input pipelines, the canvas compared with turnwise-replay (of the normal build in build/release)
# and the golden pictures, the answer as text with turnwise-calc's.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${JOBS:-$(nproc)}

echo "== browser build"
tools/web.sh
cmake --build build/web-build -j"$jobs"
echo "== engine and number-text tests under node"
ctest --test-dir build/web-build --output-on-failure -j"$jobs" --timeout 300

echo "== the site server's headers"
node tests/web/serve_test.js build/web

echo "== the page in headless Chromium"
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build build/release -j"$jobs" --target turnwise-replay turnwise-calc
timeout 600 node tests/web/browser_test.js build/web build/release/tools/turnwise-replay build/release/calc/turnwise-calc tests/golden

echo "== the page in headless Firefox"
timeout 300 node tests/web/firefox_test.js build/web build/release/tools/turnwise-replay build/release/calc/turnwise-calc tests/golden
