#!/usr/bin/env bash
# Builds, once and alone, the caches the first real window on a new system builds: the font cache
# (fontconfig, read by openbox's theme), openbox's own cache, and those of the SDL window and its
# drivers. Runs under run_xvfb.sh as the setup of every real-window test, so that no test starts
# its window while several X servers, window managers and programs build them at once.
. "$(dirname "$0")/lib.sh"
start_echo
stop_echo TERM
echo "caches warm"
