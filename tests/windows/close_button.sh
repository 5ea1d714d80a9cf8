#!/usr/bin/env bash
# The window's close button ends the game with exit status 0, on the title and
# in play, as on Linux. (Windows sends a program of the GUI subsystem no
# Ctrl+C, so the Linux test's SIGINT part has no counterpart here.)
source "$(dirname "$0")/../window/lib.sh" "$@"
requireTools
startDisplay

for where in title play; do
  note "the close button on the $where ends the game with exit status 0"
  startGame
  focusGame
  waitFor 20 "the title" titleShown
  [[ $where == play ]] && startPlaying
  wmctrl -i -c "$GAME_WID"
  expectCleanEnd 10
done
note "passed"
