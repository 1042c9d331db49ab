#!/usr/bin/env bash
# The npm package turnwise: the WebAssembly engine built with the browser build (build/web-build),
# packed by npm pack into build/ (turnwise-VERSION.tgz), installed from that tarball into a fresh
# folder without a network, and tested there under node's test runner against turnwise-calc of the
# release build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --npm
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${JOBS:-$(nproc)}
top=$PWD

echo "== turnwise-calc of the release build"
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build build/release -j"$jobs" --target turnwise-calc >/dev/null

echo "== the engine in WebAssembly, the package staged"
emcmake cmake -S . -B build/web-build -DTURNWISE_WEB=ON -DCMAKE_BUILD_TYPE=Release -DTURNWISE_WEB_SITE="$top/build/web" >/dev/null
cmake --build build/web-build -j"$jobs" --target turnwise_npm

echo "== npm pack"
# npm's own cache and logs in the build tree; no update check, no audit: nothing reaches a network.
export npm_config_cache=$top/build/npm-cache npm_config_update_notifier=false npm_config_audit=false \
  npm_config_fund=false npm_config_offline=true
rm -f build/turnwise-*.tgz
tarball=$(cd build/web-build/npm/turnwise && npm pack --silent --pack-destination "$top/build")
tarball=$top/build/$tarball
echo "$tarball: $(stat -c %s "$tarball") bytes; $(tar -tzf "$tarball" | tr '\n' ' ')"

echo "== installed from the tarball, tested under node"
project=$(mktemp -d)
trap 'rm -rf "$project"' EXIT
(cd "$project" && echo '{"name": "turnwise-check", "private": true}' >package.json && npm install --silent "$tarball")
TURNWISE_CALC=$top/build/release/calc/turnwise-calc TURNWISE_PACKAGE=$project/node_modules/turnwise \
  node --test javascript/tests/

echo "== the declarations under tsc --strict"
cp javascript/tests/usage.mts "$project/"
(cd "$project" && tsc --noEmit --strict --target es2022 --module nodenext --moduleResolution nodenext usage.mts)
echo "usage.mts compiles against the declarations"
