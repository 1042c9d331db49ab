#!/usr/bin/env bash
# Builds the Debian packages of Turnwise with CPack into build/package/ and prints their paths:
# turnwise, then python3-turnwise (the Python package, where python3-dev and pybind11-dev are there).
# Only the programs and the files they install are built, optimised and hardened: no tests, and
# nothing that only the tests need is looked for.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTURNWISE_HARDEN=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target turnwise_package_files
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/turnwise_*.deb "$PWD/$build"/python3-turnwise_*.deb
