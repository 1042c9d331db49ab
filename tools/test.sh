#!/usr/bin/env bash
# Installs what is missing, builds Turnwise and passes the whole test suite: the release build with
# GCC (real-window tests under Xvfb included); turnwise-calc built alone as a packager would, with
# nothing of the tests, the window or the images found; the browser build with its tests under node
# and in the browsers; the npm package packed and tested under node; the Python package's wheel
# tested in a fresh virtual environment; the Windows build with its tests under Wine; the Debian package with its
# checks and an install on a clean Debian 12 root; the Clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then short libFuzzer runs.
# Warnings are errors in every build here (the presets set CMAKE_COMPILE_WARNING_AS_ERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
started=$SECONDS
stage() { echo "== $* (at $((SECONDS - started)) s)"; }

stage "release build (GCC)"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs" --timeout 300

stage "turnwise-calc alone: no tests, no window; GoogleTest, libpng, Google Benchmark, SDL and X11 not looked for"
tools/build-check.sh

stage "browser build: engine tests under node, the page in the browsers"
tools/web-check.sh

stage "npm package: packed, installed from its tarball, tested under node against turnwise-calc"
tools/npm-check.sh

stage "Python package: the wheel in a fresh virtual environment, its tests and docs/python.md"
tools/python-check.sh

stage "Windows build: its test suites, turnwise-calc.exe, the program and the installer under Wine"
tools/windows-check.sh

stage "Debian package: checks and install on a clean Debian 12 root"
tools/package-check.sh

stage "Clang build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs" --timeout 600

stage "short fuzz runs"
tests/fuzz/run_short.sh build/fuzz
stage "all passed"
