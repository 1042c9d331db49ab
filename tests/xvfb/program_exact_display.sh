#!/usr/bin/env bash
# The real program on a screen of just 640x480 (run with -s 640x480x24): full screen it shows the
# whole picture; F11 and Alt+Enter keep it so, since a window with its frame would push the prompt
# bar off the screen. The screen stays the whole picture, and the quit prompt ends it with 0.
. "$(dirname "$0")/lib.sh"
need_screenshots
start_program "$TURNWISE"
expect_screen main_screen
type_keys F11 c  # c: the information menu, drawn once F11 has been handled
expect_screen info_menu
type_keys alt+Return Escape
expect_screen main_screen
[ "$(window_size)" = 640x480 ] || fail "the window is $(window_size)"
type_keys Escape Return
expect_exit "after the quit"
echo "a 640x480 screen keeps the whole picture after F11 and Alt+Enter"
