#!/usr/bin/env bash
# The pointer over the game: shown while it moves, hidden after two seconds
# standing still (in a pause too), and hidden in full screen however it
# moves. What the X server shows is read back with zarnova-cursor-probe (the
# third argument): the cursor image it draws where the pointer is.
source "$(dirname "$0")/lib.sh" "$@"
PROBE=$(realpath "${3:?"zarnova-cursor-probe is the third argument"}")
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown

pointerIs() { [[ $("$PROBE") == "$1" ]]; }

# Moves the pointer over the window's picture by a few pixels each time.
MOVES=0
wiggle() {
  MOVES=$((MOVES + 1))
  xdotool mousemove --window "$GAME_WID" $((200 + MOVES % 40)) 200
}

stillHides() {
  wiggle
  waitFor 2 "the pointer shown after moving" pointerIs shown
  sleep 1
  pointerIs shown || fail "the pointer hid one second after moving"
  waitFor 4 "the pointer to hide after standing still" pointerIs hidden
}

note "over the window on the title: shown while moving, hidden when still"
stillHides

note "in play, and in a pause"
startPlaying
stillHides
hold Pause
sleep 0.5
stillHides
hold space

note "in full screen hidden, even while moving"
chord alt Return
waitFor 10 "full screen" windowSizeIs 1280 1024
for _ in $(seq 10); do
  wiggle
  sleep 0.1
  pointerIs hidden || fail "the pointer showed in full screen"
done

note "back in the window: shown when it moves"
chord alt Return
waitFor 10 "the window again" windowSizeIs 640 480
wiggle
waitFor 2 "the pointer shown after moving" pointerIs shown

quitGame
note "passed"
