#!/usr/bin/env bash
# The window's close button does not end the game: the title goes on and the
# keys still work. Ctrl+C in a terminal (SIGINT) does end it.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown

note "the close button on the title: the game goes on"
wmctrl -i -c "$GAME_WID"
shotOfRunningGame() {
  gameRunning || fail "the close button ended the game"
  shot
}
# The dots of the title move in every frame: two different pictures after
# the close request show the game still running its frames.
waitFor 5 "a picture of the window" shotOfRunningGame
afterClose=$SHOT
titleMoved() { shotOfRunningGame && ! sameRegion "$afterClose" "$SHOT" 0 0 640 480; }
waitFor 10 "the title to go on moving after the close button" titleMoved
titleShown || fail "the title is gone after the close button ($SHOT)"
gameRunning || fail "the close button ended the game"

note "the keys still work: Esc ends the game with exit status 0"
focusGame
hold Escape
expectCleanEnd 10

note "SIGINT, as from Ctrl+C in a terminal, ends the game"
startGame
waitFor 10 "the title" titleShown
kill -INT "$GAME_PID"
waitGameEnd 10
readonly KILLED_BY_SIGINT=130 # 128 + the signal's number
((GAME_STATUS == KILLED_BY_SIGINT)) || fail "after SIGINT the exit status is $GAME_STATUS"
note "passed"
