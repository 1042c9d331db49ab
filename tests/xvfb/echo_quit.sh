#!/usr/bin/env bash
# Closing the window ends the program with exit code 0, as a confirmed quit does; SIGINT and
# SIGTERM close the window and end it as the signal does (exit status 130 and 143).
. "$(dirname "$0")/lib.sh"
set -m  # background jobs get their own process group and keep SIGINT

start_echo
xdotool key alt+F4  # openbox closes the window
expect_exit "after closing the window"

start_echo
stop_echo INT

start_echo
stop_echo TERM
echo "window close: exit code 0; SIGINT: 130, SIGTERM: 143"
