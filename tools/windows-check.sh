#!/usr/bin/env bash
# The Windows build's checks under Wine: the engine's, number texts', solvers' and calculator's test
# suites built with MinGW-w64 and run by CTest under Wine; turnwise-calc.exe against the Linux build
# over thousands of CSV rows; turnwise.exe on Xvfb, each screen against the Linux replay of the same
# keys (some typed as VK_PACKET text), on a display too small and on one of just 640x480; the
# installer installed, started and uninstalled silently.
# The Linux programs compared with are the normal build's (build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --windows-check
TURNWISE_WINDOWS_CMAKE_ARGS="-DCMAKE_COMPILE_WARNING_AS_ERROR=ON" tools/windows.sh
jobs=${JOBS:-$(nproc)}
cmake --build build/windows-build -j"$jobs"
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build build/release -j"$jobs" --target turnwise-replay turnwise-calc turnwise

# One Wine prefix for every check, made once here (it takes seconds); the checks themselves never
# wait for one. Mono and Gecko are not wanted (their installers would ask).
export WINEPREFIX=$PWD/build/windows-wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== a Wine prefix in $WINEPREFIX"
  wineboot -i
fi
wineserver -k 2>/dev/null || true
wineserver -w
trap 'wineserver -k 2>/dev/null || true' EXIT
# Console programs only until the display checks: the server then is started with their display.
# A first program brings up Wine's services before any test.
wineserver -p
wine cmd.exe /c ver >/dev/null

echo "== test suites under Wine"
ctest --test-dir build/windows-build --output-on-failure -j"$jobs" --timeout 300

echo "== turnwise-calc.exe against the Linux build"
tests/windows/calc_compare.sh build/release/calc/turnwise-calc build/windows/turnwise-calc.exe
wineserver -k

export REPLAY=$PWD/build/release/tools/turnwise-replay TURNWISE_EXE=$PWD/build/windows/turnwise.exe \
  SEND_TEXT=$PWD/build/windows-build/send-text.exe \
  SETUP_EXE=$PWD/build/windows/Turnwise-1.0-setup.exe TURNWISE=$PWD/build/windows/turnwise.exe GOLDEN_DIR=$PWD/tests/golden \
  LINUX_TURNWISE=$PWD/build/release/screens/turnwise
echo "== turnwise.exe under Wine on Xvfb against the Linux replay"
tests/xvfb/run_xvfb.sh -s 1280x1024x24 tests/windows/program_check.sh
echo "== turnwise.exe on a display too small"
tests/xvfb/run_xvfb.sh -s 600x800x24 tests/windows/small_display.sh
echo "== turnwise.exe on a display of just 640x480"
tests/xvfb/run_xvfb.sh -s 640x480x24 tests/windows/exact_display.sh
echo "== the installer under Wine"
tests/xvfb/run_xvfb.sh -s 1280x1024x24 tests/windows/installer_check.sh
