#!/usr/bin/env bash
# In play, either Ctrl held down fires: the cannon's shots, the cannon swept
# under the aliens, hit one of the first wave (its burst shows). The window's
# close button ends the game with exit status 0, in play and on the title, as
# on Linux. (Windows sends a program of the GUI subsystem no Ctrl+C, so the
# Linux test's SIGINT part has no counterpart here.)
source "$(dirname "$0")/../window/lib.sh" "$@"
requireTools
startDisplay

# A burst's first frame crosses its alien with a yellow bar three rows thick.
# Cut into 8 x 8 squares from row 40 or from row 44, the upper field then has
# a square at least 0.3 yellow (3 of its 8 rows) in one of the two cuts;
# falling bombs (three yellow pixels each), the stars and a burst's second
# frame never fill more than an eighth of one.
blastShown() {
  shot || return 1
  local top densest
  for top in 40 44; do
    densest=$("$CONVERT" "$SHOT" -crop "640x296+0+$top" +repage -fill black +opaque "#$YELLOW" \
      -fill white -opaque "#$YELLOW" -scale 80x37 -format '%[fx:maxima.r]' info:)
    awk -v densest="$densest" 'BEGIN { exit !(densest >= 0.3) }' && return 0
  done
  return 1
}
noBlast() { ! blastShown; }
# One step of firing: the cannon moved half a second each way under the
# aliens (a new game begun should the last one have been lost), then a look.
sweepAndLook() {
  ensurePlaying
  hold Right 0.5
  hold Left 0.5
  blastShown
}

startGame
focusGame
waitFor 20 "the title" titleShown
startPlaying
for ctrl in Control_L Control_R; do
  note "$ctrl held fires until a shot hits"
  ensurePlaying
  focusGame
  waitFor 20 "the field without a burst" noBlast
  xdotool keydown "$ctrl"
  within 60 sweepAndLook
  hit=$?
  xdotool keyup "$ctrl"
  ((hit == 0)) || fail "no hit on an alien while $ctrl was held ($SHOT)"
done

note "the close button in play ends the game with exit status 0"
ensurePlaying
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10

note "the close button on the title ends it the same way"
startGame
focusGame
waitFor 20 "the title" titleShown
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10
note "passed"
