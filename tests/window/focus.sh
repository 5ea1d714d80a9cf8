#!/usr/bin/env bash
# Keys and the keyboard focus: while another window has the keyboard the game
# reads every key as released, so a held Right stops the cannon at once; and an
# Alt held when the keyboard went away does not make the next Enter switch to
# full screen.
source "$(dirname "$0")/lib.sh" "$@"
requireTools xmessage
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown
startPlaying

openOtherWindow
# The window manager gives a new window the keyboard: let that happen first.
waitFor 10 "the second window to get the keyboard" windowHasFocus "$OTHER_WID"

readonly LEFTMOST=60   # far enough left to have room to run right
readonly RIGHTMOST=560 # the cannon stops at the screen's edge anyway, beyond this
readonly TRIES=5       # a bomb may take the cannon away in the middle of a try

# One try: the cannon to the left, Right held, the keyboard given to the other
# window, and the cannon must not move on. Returns 1 when a bomb, the edge or
# the end of the game spoilt the try; a cannon that moves on fails the test.
stopsWithoutFocus() {
  focusGame
  ensurePlaying
  xdotool keydown Left
  if ! within 10 cannonLeftOf "$LEFTMOST"; then
    xdotool keyup Left
    return 1
  fi
  xdotool keyup Left
  local startX=$CANNON_X stoppedX laterX
  xdotool keydown Right
  if ! within 5 cannonRightOf $((startX + 20)); then
    xdotool keyup Right
    return 1
  fi
  focusWindow "$OTHER_WID"
  readCannon
  stoppedX=$CANNON_X
  sleep 0.5
  readCannon
  laterX=$CANNON_X
  xdotool keyup Right
  [[ -n "$stoppedX" && -n "$laterX" ]] || return 1
  ((stoppedX < RIGHTMOST)) || return 1
  ((laterX == stoppedX)) ||
    fail "the cannon went on from $stoppedX to $laterX while another window had the keyboard"
  note "the keyboard back: the cannon stays where it stopped"
  focusGame
  sleep 0.3
  readCannon || return 1
  ((CANNON_X == stoppedX)) || fail "the cannon moved after the keyboard came back"
}

note "Right held, then another window takes the keyboard: the cannon stops"
for try in $(seq "$TRIES"); do
  stopsWithoutFocus && break
  ((try < TRIES)) || fail "a bomb spoilt every try"
  note "a bomb or the end of the game spoilt the try; again"
done

note "an Alt released in another window leaves no Alt held in the game"
xdotool keydown alt
focusWindow "$OTHER_WID"
xdotool keyup alt
focusGame
hold Return
for _ in $(seq 10); do
  windowSizeIs 640 480 || fail "the Enter switched to full screen (${WIN_WIDTH} x ${WIN_HEIGHT})"
  sleep 0.1
done

quitGame
note "passed"
