#!/usr/bin/env bash
# Firing at the first wave in a real window, heard through SDL's disk audio
# driver: the cannon's entry and shots reach the mixed output, a shot hits an
# alien (its blast or flash shows), O held down to volume 0 silences every
# effect, and P brings them back.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
command -v od >/dev/null || skip "od is missing"
startDisplay
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
startGame
focusGame

# The loudest 16-bit sample written after the first $1 bytes of the output.
loudestAfter() {
  tail -c +$(($1 + 1)) "$SDL_DISKAUDIOFILE" | od -An -v -td2 |
    awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}
audioBytes() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }
soundAfter() { (($(loudestAfter "$1") > 200)); }

note "the title is silent"
waitFor 10 "the title" titleShown
waitFor 10 "the sound output to start" test -s "$SDL_DISKAUDIOFILE"
sleep 0.5
(($(loudestAfter 0) == 0)) || fail "the title screen made a sound"

note "the cannon's entry is heard when a game starts"
start=$(audioBytes)
startPlaying
waitFor 10 "the entry sound in the output" soundAfter "$start"

note "held fire hits an alien: a blast or flash in the upper field"
# A blast holds dozens of yellow pixels; stars and bombs hold a few each.
blastShown() { shotHas 40 0 40 640 300 "$YELLOW"; }
focusGame
xdotool keydown space
waitFor 40 "a hit on an alien" blastShown
xdotool keyup space

note "O held brings the volume to 0: fire is then silent"
# O lowers the volume by one per play frame: 50 frames take half a second.
volumeDown() {
  ensurePlaying
  hold o 1.2
  playing
}
waitFor 30 "O held through a second of play" volumeDown
sleep 1  # let the sounds mixed before the change play out
quiet=$(audioBytes)
hold space 1.5
sleep 0.5
(($(loudestAfter "$quiet") == 0)) || fail "effects were heard at volume 0 ($(loudestAfter "$quiet"))"

note "P held raises it again: fire is heard"
ensurePlaying
hold p 1.5
loud=$(audioBytes)
fireHeard() {
  ensurePlaying
  hold space 0.3
  soundAfter "$loud"
}
waitFor 15 "a shot in the output" fireHeard

hold q
waitFor 10 "the title after Q" titleShown
hold Escape
expectCleanEnd 10
note "passed"
