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

# A blast holds dozens of yellow pixels; stars and bombs hold a few each.
readonly BLAST_PIXELS=40
blastShown() { shotHas "$BLAST_PIXELS" 0 40 640 300 "$YELLOW"; }
noBlast() { shot && (($(countColor "$SHOT" 0 40 640 300 "$YELLOW") < BLAST_PIXELS)); }
for ctrl in Control_L Control_R; do
  note "$ctrl held fires until a shot hits"
  ensurePlaying
  focusGame
  waitFor 20 "the field without a blast" noBlast
  xdotool keydown "$ctrl"
  within 40 blastShown
  hit=$?
  xdotool keyup "$ctrl"
  ((hit == 0)) || fail "no hit on an alien while $ctrl was held ($SHOT)"
done

hold q
waitFor 20 "the title after Q" titleShown
hold Escape
expectCleanEnd 10
note "passed"
