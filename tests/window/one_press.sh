#!/usr/bin/env bash
# One press does one thing, however long the press: L switches the language
# once, Alt+Enter on the title never starts a game, and Esc in play goes back
# to the title without ending the program; Esc pressed on the title ends it.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown
titleIsHungarian || fail "the title does not start in Hungarian ($SHOT)"

note "each press of L switches the language exactly once (0.05 to 0.4 s)"
english=0
for seconds in 0.05 0.12 0.25 0.4 0.08; do
  focusGame
  hold l "$seconds"
  english=$((1 - english))
  if ((english)); then
    waitFor 5 "the English title after an L of $seconds s" titleIsEnglish
  else
    waitFor 5 "the Hungarian title after an L of $seconds s" titleIsHungarian
  fi
  # The language must stay put now that L is up.
  sleep 0.3
  if ((english)); then titleIsEnglish; else titleIsHungarian; fi ||
    fail "the language changed again after L of $seconds s was let go ($SHOT)"
done

note "Alt+Enter on the title switches full screen and starts no game"
for seconds in 0.05 0.3; do
  # Into full screen and back to the window, where the title is looked for.
  for _ in 1 2; do
    focusGame
    chord alt Return "$seconds"
    sleep 1
  done
  gameRunning || fail "Alt+Enter ended the game"
  waitFor 5 "the window back to 640 x 480" windowSizeIs 640 480
  titleShown || fail "after Alt+Enter of $seconds s the title is gone ($SHOT)"
done

note "Esc in play goes back to the title and the program goes on"
for seconds in 0.05 0.15 0.4; do
  focusGame
  startPlaying
  hold Escape "$seconds"
  waitFor 10 "the title after Esc of $seconds s in play" titleShown
  sleep 1
  gameRunning || fail "Esc of $seconds s in play ended the program"
  titleShown || fail "the title is gone after Esc of $seconds s in play ($SHOT)"
done

note "Esc pressed on the title ends the program with exit status 0"
focusGame
hold Escape 0.1
expectCleanEnd 10
note "passed"
