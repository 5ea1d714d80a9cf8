#!/usr/bin/env bash
# How a recording ends, and what it keeps: every signal that ends
# `zarnova-demo record` (HUP as when its terminal closes, QUIT, USR1, PIPE,
# ALRM, INT, TERM) keeps the whole game, passes after the last checkpoint
# included; a path that cannot be written is named as typed, in one line; a
# disk that fills up during the game gives one line with the reason and exit
# status 2, and nothing claims the game was recorded. `play` stops on Esc or
# Q, and says what `verify` says of a game that ends before the demo does. A
# display that goes away ends a recording in one line, the game kept whole.
#
#   demo_ends.sh ZARNOVA-DEMO BUILD-FOLDER
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/demo_lib.sh"
DEMO_TOOL=$GAME
requireTools od dd
startDisplay

# recordedPasses: the passes record said it wrote, from its last line.
recordedPasses() {
  sed -nE 's/^zarnova-demo: ([0-9]+) passes recorded in .*/\1/p' "$WORK/game.out"
}

# recordTitle FILE SEED: records a few seconds of the title screen.
recordTitle() {
  startDemo record "$1" --seed "$2"
  focusGame
  waitFor 10 "the title" titleShown
  sleep 1.3
}

seed=20
for signal in HUP QUIT USR1 PIPE ALRM INT TERM; do
  note "SIG$signal ends a recording with the whole game kept"
  file=$WORK/signal-$signal.zdm
  recordTitle "$file" $((seed++))
  kill -s "$signal" "$GAME_PID"
  expectCleanEnd 10
  recorded=$(recordedPasses)
  [[ -n "$recorded" ]] || fail "SIG$signal: record did not report the demo: $(cat "$WORK/game.err")"
  grep -q "zarnova-demo" "$WORK/game.err" && fail "SIG$signal: record said: $(cat "$WORK/game.err")"
  passes=$(demoPasses "$file")
  [[ "$passes" == "$recorded" ]] ||
    fail "SIG$signal: $recorded passes recorded, the file holds ${passes:-none}"
  note "  $passes passes kept"
done

note "a path that cannot be written is named as typed, in one line, before the game"
out=$(cd "$WORK" && SDL_AUDIODRIVER=dummy "$DEMO_TOOL" record /nonexistent/x.zdm 2>&1)
status=$?
((status == 2)) || fail "record /nonexistent/x.zdm exited $status: $out"
[[ "$out" == "zarnova-demo: /nonexistent/x.zdm: No such file or directory" ]] ||
  fail "record /nonexistent/x.zdm said: $out"

note "play stops on Esc and on Q, at once"
readonly LONG_DEMO=$WORK/signal-HUP.zdm
for key in Escape q; do
  startDemo play "$LONG_DEMO" --speed 0.25
  focusGame
  waitFor 10 "the title" titleShown
  hold "$key"
  expectCleanEnd 5
  grep -q "stopped at pass" "$WORK/game.out" || fail "play did not say where $key stopped it"
done

note "play of a game that ends early says what verify says, with its exit status"
# The first input run (offset 25) of a demo recorded on the title: Esc held
# there (bit 0) quits the game at pass 1. The checksum is resealed with
# gzip's CRC-32, the demo's own.
readonly EARLY=$WORK/early.zdm
size=$(stat -c %s "$LONG_DEMO")
head -c $((size - 4)) "$LONG_DEMO" >"$WORK/body"
printf '\x01' | dd of="$WORK/body" bs=1 seek=25 conv=notrunc status=none
{ cat "$WORK/body" && gzip -c "$WORK/body" | tail -c 8 | head -c 4; } >"$EARLY"
said=$("$DEMO_TOOL" verify "$EARLY")
[[ "$said" == *"the game ended at pass 1"* ]] || fail "verify of the early end said: $said"
# Its one pass may be over before its window can be seen.
launchDemo play "$EARLY" --speed 8
waitGameEnd 10
((GAME_STATUS == 1)) || fail "play of a game that ends early exited $GAME_STATUS"
[[ "$(cat "$WORK/game.out")" == "$said" ]] ||
  fail "play said '$(cat "$WORK/game.out")', verify '$said'"

if [[ $(id -u) == 0 ]] && FULL=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-full.XXXXXX") &&
  mount -t tmpfs -o size=64k tmpfs "$FULL" 2>/dev/null; then
  trap 'umount "$FULL"; rmdir "$FULL"; cleanUp' EXIT
  note "a disk that fills up during the game: one line with the reason, exit status 2"
  recordTitle "$FULL/game.zdm" 40
  dd if=/dev/zero of="$FULL/filler" bs=4k status=none 2>/dev/null
  sleep 2.5 # checkpoints come and fail meanwhile
  kill -s TERM "$GAME_PID"
  waitGameEnd 10
  ((GAME_STATUS == 2)) || fail "record on a full disk exited $GAME_STATUS"
  grep -q "recorded" "$WORK/game.out" && fail "record on a full disk said: $(cat "$WORK/game.out")"
  (($(wc -l <"$WORK/game.err") == 1)) || fail "record on a full disk said: $(cat "$WORK/game.err")"
  grep -qx "zarnova-demo: $FULL/game.zdm: No space left on device; the game was not saved" \
    "$WORK/game.err" || fail "record on a full disk said: $(cat "$WORK/game.err")"
  compgen -G "$FULL/*.part" >/dev/null && fail "a temporary file stayed behind on the full disk"
else
  note "(no tmpfs to fill: not root, or mounting is not allowed; the full disk is left out)"
fi

# Last: the display goes away for good.
note "a display that goes away ends a recording in one line, with the whole game kept"
readonly LOST_DEMO=$WORK/lost-display.zdm
recordTitle "$LOST_DEMO" 50
stopPid "$XVFB_PID"
expectCleanEnd 10
[[ -s "$WORK/game.err" ]] && fail "record said on the lost display: $(cat "$WORK/game.err")"
(($(wc -l <"$WORK/game.out") == 1)) || fail "record said: $(cat "$WORK/game.out")"
recorded=$(sed -nE 's/^zarnova-demo: the display went away; ([0-9]+) passes recorded in .*/\1/p' \
  "$WORK/game.out")
[[ -n "$recorded" ]] || fail "record did not report the demo: $(cat "$WORK/game.out")"
passes=$(demoPasses "$LOST_DEMO")
[[ "$passes" == "$recorded" ]] || fail "$recorded passes recorded, the file holds ${passes:-none}"
note "passed"
