#!/usr/bin/env bash
# Installs the Debian 12 packages Turnwise needs to build, run and test; apt-get through sudo when not root.
#   tools/install-deps.sh        everything
#   tools/install-deps.sh --web  only what the browser page needs to build and be served (tools/web.sh)
#   tools/install-deps.sh --windows  only what the Windows build needs (tools/windows.sh)
#   tools/install-deps.sh --windows-check  that and what its checks need (tools/windows-check.sh)
#   tools/install-deps.sh --plots  only gnuplot, for the accuracy and RF pages (tools/accuracy.sh, tools/rf.sh)
#   tools/install-deps.sh --nec    only NEC2 and scipy, for the self-resonance table (tools/rf.sh --nec)
set -euo pipefail

web_packages=(
  cmake make                                # build
  emscripten nodejs node-acorn              # the page: compiler, node for its tools and the test suites
)
windows_packages=(
  cmake make build-essential                # the native tool that draws the icon file
  g++-mingw-w64-x86-64-posix googletest     # the compiler (posix threads: GoogleTest's std::mutex), test sources
  wine wine64 nsis zip                      # the tests under Wine, the installer, the zip
)
windows_check_packages=(
  "${windows_packages[@]}"
  xvfb xauth openbox xdotool imagemagick x11-utils numlockx  # the checks on Xvfb (Num Lock set by numlockx)
)
packages=(
  build-essential cmake pkg-config          # compiler and build
  libsdl2-dev libxrender-dev libpng-dev     # the window and keyboard, the X server's scaling, PNG snapshots
  libxext-dev                               # images in memory shared with the X server
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  clang libclang-rt-14-dev                  # libFuzzer and the sanitizer runtime for fuzzing
  xvfb xauth openbox xdotool imagemagick x11-utils  # real-window tests (x11-utils: xmessage, xwininfo)
  x11-xkb-utils weston                      # keyboard layouts, µ on a key of its own; the Wayland test
  libwayland-dev libxkbcommon-dev           # asking a Wayland compositor for a seat and its keymap before SDL starts
  x11-xserver-utils                         # xset: key repeat of the window benchmark
  dpkg-dev file lintian desktop-file-utils appstream man-db  # the Debian package and its checks
  debootstrap debian-archive-keyring         # the clean Debian 12 root of the install test
  gnuplot-nox python3-mpmath                # the accuracy and RF pages' plots; their offline reference values
  ngspice nec2c python3-scipy               # the coil's SPICE subcircuit in ngspice; the self-resonance table (NEC2)
  "${web_packages[@]}"
  googletest chromium-headless-shell        # the browser build's tests: GoogleTest sources, headless Chromium
  firefox-esr                               # the page's second browser (driven over WebDriver BiDi)
  "${windows_check_packages[@]}"            # the Windows build and its checks under Wine
)
if [ "${1:-}" = "--web" ]; then
  packages=("${web_packages[@]}")
elif [ "${1:-}" = "--windows" ]; then
  packages=("${windows_packages[@]}")
elif [ "${1:-}" = "--windows-check" ]; then
  packages=("${windows_check_packages[@]}")
elif [ "${1:-}" = "--plots" ]; then
  packages=(gnuplot-nox)
elif [ "${1:-}" = "--nec" ]; then
  packages=(nec2c python3-scipy)
elif [ $# -gt 0 ]; then
  echo "usage: tools/install-deps.sh [--web|--windows|--windows-check|--plots|--nec]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
