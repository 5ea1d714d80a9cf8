#!/usr/bin/env bash
# Either Ctrl held down fires: held through play, the cannon's shots hit an
# alien of the first wave (its blast or flash shows in the upper field).
source "$(dirname "$0")/../window/lib.sh" "$@"
requireTools
startDisplay
startGame
focusGame
waitFor 20 "the title" titleShown
startPlaying

# A burst's first frame crosses its alien with a yellow bar three rows thick:
# some 8 x 8 square of the upper field is then a third yellow or more, which
# the three yellow pixels of each falling bomb and the stars never make.
blastShown() {
  shot || return 1
  local densest
  densest=$("$CONVERT" "$SHOT" -crop 640x296+0+40 +repage -fill black +opaque "#$YELLOW" \
    -fill white -opaque "#$YELLOW" -scale 80x37 -format '%[fx:maxima.r]' info:)
  awk -v densest="$densest" 'BEGIN { exit !(densest >= 1 / 3) }'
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
for ctrl in Control_L Control_R; do
  note "$ctrl held fires until a shot hits"
  ensurePlaying
  focusGame
  waitFor 20 "the field without a blast" noBlast
  xdotool keydown "$ctrl"
  within 60 sweepAndLook
  hit=$?
  xdotool keyup "$ctrl"
  ((hit == 0)) || fail "no hit on an alien while $ctrl was held ($SHOT)"
done

hold q
waitFor 20 "the title after Q" titleShown
hold Escape
expectCleanEnd 10
note "passed"
