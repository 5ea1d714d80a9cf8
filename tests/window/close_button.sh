#!/usr/bin/env bash
# The window's close button ends the game with exit status 0, on the title
# and in play. Ctrl+C in a terminal (SIGINT) ends it too.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown

note "the close button on the title ends the game with exit status 0"
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10

note "the close button in play ends it the same way"
startGame
focusGame
waitFor 10 "the title" titleShown
startPlaying
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10

note "SIGINT, as from Ctrl+C in a terminal, ends the game"
startGame
waitFor 10 "the title" titleShown
kill -INT "$GAME_PID"
waitGameEnd 10
readonly KILLED_BY_SIGINT=130 # 128 + the signal's number
((GAME_STATUS == KILLED_BY_SIGINT)) || fail "after SIGINT the exit status is $GAME_STATUS"
note "passed"
