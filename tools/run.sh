#!/usr/bin/env bash
# Installs what is missing, builds Turnwise and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURNWISE_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target turnwise
exec build/release/screens/turnwise
