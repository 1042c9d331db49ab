#!/usr/bin/env bash
# Closing the window, SIGTERM and SIGINT end the program with exit code 0.
. "$(dirname "$0")/lib.sh"
set -m  # background jobs get their own process group and keep SIGINT

start_echo
xdotool key alt+F4  # openbox closes the window
expect_exit "after closing the window"

start_echo
stop_echo INT || fail "exit code $? after SIGINT"

start_echo
stop_echo TERM || fail "exit code $? after SIGTERM"
echo "window close, SIGINT and SIGTERM exit with 0"
