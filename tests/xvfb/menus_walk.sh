#!/usr/bin/env bash
# The real program in its full-screen window: walks the information sub-menu and the quit
# confirmation with real key presses, compares every screen with its golden picture (scaled by the
# whole factor the window shows it with, centred on black) and checks that Enter at "Q u i t ?"
# ends the program with exit code 0.
# Needs TURNWISE (the program) and GOLDEN_DIR (tests/golden) in the environment; runs under run_xvfb.sh.
. "$(dirname "$0")/lib.sh"
need_screenshots

key() { xdotool key "$1"; }  # to the window with the focus

start_program "$TURNWISE"
# Each key only once its screen shows: every menu discards keys typed ahead of it.
expect_screen main_screen
key c;      expect_screen info_menu      # C: the information sub-menu
key c;      expect_screen info_zero_entries   # its C, though the hint names only A and B
key Escape; expect_screen info_menu      # the key ending "Press any key" is dropped, Esc too
key a;      expect_screen info_features
key space;  expect_screen info_menu
key B;      expect_screen info_about     # upper case chooses like lower case
key space;  expect_screen info_menu
key Escape; expect_screen main_screen    # Esc in the sub-menu: back, work area rebuilt
key Escape; expect_screen quit_screen
key x;      expect_screen main_screen    # any key but Enter stays
key Escape; expect_screen quit_screen
key Return
expect_exit "after Enter at the quit prompt"
echo "menus walked; exit code 0 after Enter at the quit prompt"
