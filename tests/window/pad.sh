#!/usr/bin/env bash
# The game played with game pads in a real window (zarnova-pad-driver runs the
# game with pads that live in its own process): Start starts the countdown;
# the stick inside its dead zone leaves the cannon alone, the D-pad and the
# stick move it; south fires; Back returns to the title; a second pad plays
# along and, pulled out while it holds Right, leaves nothing held; a button
# held while the window loses the keyboard is forgotten; Back on the title
# ends the game with exit status 0.
source "$(dirname "$0")/lib.sh" "$@"
requireTools xmessage
usePads
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown

readonly LEFTMOST=60   # far enough left to have room to run right
readonly RIGHTMOST=560 # the cannon stops at the screen's edge anyway, beyond this
readonly TRIES=5       # a bomb may take the cannon away in the middle of a try

pad plug
waitFor 10 "pad 1 plugged in" padSaid "plugged 1"

note "Start starts the countdown, then play"
padStartPlaying 1

note "the stick pushed less than half way leaves the cannon where it is"
# The cannon moves 5 pixels a frame: half a second would take it 250 away.
stillInDeadZone() {
  readCannon || return 1
  local before=$CANNON_X
  pad stick 1 -16000
  sleep 0.5
  readCannon || return 1
  pad stick 1 0
  ((CANNON_X == before)) ||
    fail "the stick inside its dead zone moved the cannon from $before to $CANNON_X ($SHOT)"
}
within 10 stillInDeadZone || fail "no cannon to watch (bombs?)"
pad stick 1 0

note "the D-pad and the stick pushed all the way move the cannon"
# Each row: the command that pushes, the one that lets go, the way it goes.
moves=(
  "press 1 dpright|release 1 dpright|right"
  "stick 1 -32768|stick 1 0|left"
  "stick 1 32767|stick 1 0|right"
  "press 1 dpleft|release 1 dpleft|left"
)
for move in "${moves[@]}"; do
  IFS='|' read -r push letGo way <<<"$move"
  waitFor 10 "the cannon" readCannon
  startX=$CANNON_X
  # shellcheck disable=SC2086  # a command is words
  pad $push
  if [[ "$way" == right ]]; then
    waitFor 5 "the cannon to move right of $startX after '$push'" cannonRightOf $((startX + 40))
  else
    waitFor 5 "the cannon to move left of $startX after '$push'" cannonLeftOf $((startX - 40))
  fi
  # shellcheck disable=SC2086
  pad $letGo
done

note "south fires: a hit on an alien"
# A blast holds dozens of yellow pixels; stars and bombs hold a few each.
blastShown() { shotHas 40 0 40 640 300 "$YELLOW"; }
pad press 1 a
waitFor 40 "a hit on an alien" blastShown
pad release 1 a

note "Back returns to the title"
padEnsurePlaying 1
padHold 1 back
waitFor 10 "the title after Back" titleShown

note "a second pad plays along; pulled out while it holds Right, nothing stays held"
pad plug
waitFor 10 "pad 2 plugged in" padSaid "plugged 2"
padStartPlaying 2
# One try: pad 1 takes the cannon to the left, the second pad (number $1)
# holds Right and is pulled out; the cannon must stop. Returns 1 when a bomb
# or the edge spoilt the try.
stopsWhenPulledOut() {
  local second=$1
  padEnsurePlaying 1
  pad press 1 dpleft
  if ! within 10 cannonLeftOf "$LEFTMOST"; then
    pad release 1 dpleft
    return 1
  fi
  pad release 1 dpleft
  local startX=$CANNON_X stoppedX laterX
  pad press "$second" dpright
  within 5 cannonRightOf $((startX + 20)) || return 1
  pad unplug "$second"
  waitFor 5 "pad $second pulled out" padSaid "unplugged $second"
  sleep 0.2
  readCannon
  stoppedX=$CANNON_X
  sleep 0.5
  readCannon
  laterX=$CANNON_X
  [[ -n "$stoppedX" && -n "$laterX" ]] || return 1
  ((stoppedX < RIGHTMOST)) || return 1
  ((laterX == stoppedX)) ||
    fail "the cannon went on from $stoppedX to $laterX after the pad holding Right was pulled out"
}
second=2
for try in $(seq "$TRIES"); do
  stopsWhenPulledOut "$second" && break
  ((try < TRIES)) || fail "a bomb spoilt every try"
  note "a bomb or the edge spoilt the try; again with a fresh second pad"
  padSaid "unplugged $second" || pad unplug "$second"
  second=$((second + 1))
  pad plug
  waitFor 10 "pad $second plugged in" padSaid "plugged $second"
done

note "the first pad still plays"
waitFor 10 "the cannon" readCannon
startX=$CANNON_X
pad press 1 dpright
waitFor 5 "the cannon to move right of $startX" cannonRightOf $((startX + 20))
pad release 1 dpright

note "a button held while another window takes the keyboard is forgotten"
openOtherWindow
waitFor 10 "the second window to get the keyboard" windowHasFocus "$OTHER_WID"
# One try: the cannon to the left, Right held on the pad, the keyboard away
# and back with Right still held: the cannon must stay until Right is pressed
# anew. Returns 1 when a bomb or the edge spoilt the try.
forgottenWithFocus() {
  focusGame
  padEnsurePlaying 1
  pad press 1 dpleft
  if ! within 10 cannonLeftOf "$LEFTMOST"; then
    pad release 1 dpleft
    return 1
  fi
  pad release 1 dpleft
  local startX=$CANNON_X stoppedX
  pad press 1 dpright
  if ! within 5 cannonRightOf $((startX + 20)); then
    pad release 1 dpright
    return 1
  fi
  focusWindow "$OTHER_WID"
  sleep 0.2
  readCannon
  stoppedX=$CANNON_X
  focusGame
  sleep 0.5
  readCannon
  pad release 1 dpright
  [[ -n "$stoppedX" && -n "$CANNON_X" ]] || return 1
  ((stoppedX < RIGHTMOST)) || return 1
  ((CANNON_X == stoppedX)) ||
    fail "Right held through the keyboard's absence moved the cannon from $stoppedX to $CANNON_X"
  note "the keyboard's absence paused the game: a button goes on; pressed anew, Right moves it again"
  sleep "$KEY_HOLD_SECONDS" # let go for a while first, as a thumb does
  padHold 1 a
  pad press 1 dpright
  within 5 cannonRightOf $((stoppedX + 20)) || fail "a fresh Right did not move the cannon"
  pad release 1 dpright
}
for try in $(seq "$TRIES"); do
  forgottenWithFocus && break
  ((try < TRIES)) || fail "a bomb spoilt every try"
  note "a bomb or the edge spoilt the try; again"
done

note "Back returns to the title, and Back on the title ends the game with exit status 0"
focusGame
if ! titleShown; then
  padHold 1 back
  waitFor 10 "the title after Back" titleShown
fi
padHold 1 back
expectCleanEnd 10
note "passed"
