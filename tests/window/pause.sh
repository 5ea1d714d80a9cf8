#!/usr/bin/env bash
# Pausing in the window: the Pause key, the pad's pause button, another
# window taking the keyboard and minimising stop the game on its last frame
# with a line across the middle, in the game's language; the picture stays
# while time passes, Alt+Enter still switches full screen, and a key or pad
# button goes on. The close button ends a paused game with status 0. The
# game runs through zarnova-pad-driver, which plays it exactly as zarnova
# does, with a virtual pad.
source "$(dirname "$0")/lib.sh" "$@"
requireTools xmessage
usePads
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown
pad plug
waitFor 10 "the pad" padSaid "plugged 1"
startPlaying

readonly HUNGARIAN_ONLY=(216 236 20 8)

# The picture does not change while time passes.
staysStill() {
  shot || fail "no screenshot"
  local first=$SHOT
  sleep 1
  shot || fail "no screenshot"
  sameRegion "$first" "$SHOT" 0 0 640 480 || fail "the paused picture changed ($first, $SHOT)"
}

# The game runs again: no line, and the picture moves (the stars fall).
running() {
  shot || return 1
  local first=$SHOT
  (($(countColor "$first" "${PAUSE_LINE_BOX[@]}" "$WHITE") < PAUSE_LINE_MIN_PIXELS)) || return 1
  sleep 0.3
  shot && ! sameRegion "$first" "$SHOT" 0 0 640 480
}

lineIsHungarian() {
  (($(countColor "$SHOT" "${HUNGARIAN_ONLY[@]}" "$WHITE") > 0))
}

# The CPU time (user and system, in clock ticks) the game has used so far.
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }

note "the Pause key pauses play; the picture stays, with the Hungarian line"
hold Pause
waitFor 5 "the pause line" paused
lineIsHungarian || fail "the pause line is not the Hungarian one ($SHOT)"
staysStill
readonly MEASURE_SECONDS=5
before=$(cpuTicks)
sleep "$MEASURE_SECONDS"
after=$(cpuTicks)
note "CPU while paused: $((after - before)) ticks of $(getconf CLK_TCK) a second over ${MEASURE_SECONDS}s"
# Less than a twentieth of a core: the pause sleeps, it does not spin.
(((after - before) * 20 < MEASURE_SECONDS * $(getconf CLK_TCK))) ||
  fail "the paused game used $((after - before)) ticks in ${MEASURE_SECONDS}s"

note "Alt+Enter switches full screen while paused, and back; the pause goes on"
chord alt Return
waitFor 10 "full screen" windowSizeIs 1280 1024
chord alt Return
waitFor 10 "the window again" windowSizeIs 640 480
waitFor 5 "the pause line after full screen" paused

note "a key goes on"
hold space
waitFor 5 "the game to go on" running

note "another window taking the keyboard pauses"
openOtherWindow
focusWindow "$OTHER_WID"
waitFor 5 "the pause line" paused
focusGame
staysStill
hold Left
waitFor 5 "the game to go on" running

note "minimising pauses"
xdotool windowminimize "$GAME_WID"
sleep 1
xdotool windowactivate "$GAME_WID" >/dev/null 2>&1
focusGame
waitFor 5 "the pause line after minimising" paused
hold Right
waitFor 5 "the game to go on" running

note "a key held through a minimise does not end the pause; let go and pressed again, it does"
xdotool keydown space
xdotool windowminimize "$GAME_WID"
sleep 1
xdotool windowactivate "$GAME_WID" >/dev/null 2>&1
focusGame
waitFor 5 "the pause line after minimising" paused
staysStill
xdotool keyup space
staysStill
hold space
waitFor 5 "the game to go on" running

note "the pad's pause button pauses, and any button goes on"
padHold 1 guide
waitFor 5 "the pause line" paused
staysStill
padHold 1 a
waitFor 5 "the game to go on" running

note "in English the line is the English one"
escapeToTitle() {
  titleShown && return 0
  hold Escape
  sleep 0.5
  titleShown
}
waitFor 10 "the title" escapeToTitle
sleep 0.5
hold l
waitFor 5 "the English title" titleIsEnglish
startPlaying
hold Pause
waitFor 5 "the pause line" paused
lineIsHungarian && fail "the pause line is the Hungarian one in English ($SHOT)"

note "the close button ends a paused game with status 0"
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10
note "passed"
