#!/usr/bin/env bash
# A wait for a key, as the victory screen makes, in a real window with a game
# pad: a pad button ends it, a button the game does not use in play as well as
# Start, but the stick pushed all the way does not.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
usePads
GAME_ARGS+=(--wait-key)
startDisplay
startGame
focusGame

pad plug
waitFor 10 "the pad plugged in and the wait begun" padSaid waiting

note "the stick pushed all the way does not end the wait"
pad stick 1 -32768
sleep 1
pad stick 1 0
sleep 0.3
padSaid "wait ended" && fail "the stick ended the wait"

note "Y, which does nothing in play, ends it"
padHold 1 y
waitFor 5 "the wait to end after Y" padSaid "wait ended"

note "Start ends the next one"
padHold 1 start
waitFor 5 "the second wait to end after Start" padSaid "wait ended" 2

note "the close button ends the program with exit status 0"
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10
padSaid "wait ended" 3 && fail "the close button read as a key"
note "passed"
