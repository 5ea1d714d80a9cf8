#!/usr/bin/env bash
# zarnova-demo in a real window: games recorded with held keys and ended by
# Esc on the title, by the close button, by Ctrl+C (SIGINT) and by SIGTERM
# while paused each leave a demo that verifies and that zarnova-sim replays to
# the same final hash; a recording pauses as the game does, with no pass run
# while paused; `play` shows a demo in the window and exits 0 at its end; a
# damaged demo makes `verify` exit 2 in one line naming the file, and a demo
# whose keys were changed makes it exit 1 naming the stretch that differs.
#
#   demo.sh ZARNOVA-DEMO BUILD-FOLDER ZARNOVA-SIM
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/demo_lib.sh"
DEMO_TOOL=$GAME
SIM=$(realpath "${3:?"zarnova-sim is the third argument"}")
requireTools gzip od dd
[[ -x "$SIM" ]] || fail "no zarnova-sim at $SIM"
startDisplay

# verifies FILE: `verify` exits 0 and says every hash matches; sets
# DEMO_PASSES and DEMO_HASH from its line.
verifies() {
  local out status
  out=$("$DEMO_TOOL" verify "$1" 2>&1)
  status=$?
  ((status == 0)) || fail "verify $1 exited $status: $out"
  [[ "$out" =~ ^"$1: every hash matches: "([0-9]+)" passes, final hash "([0-9a-f]{16})$ ]] ||
    fail "verify $1 said: $out"
  DEMO_PASSES=${BASH_REMATCH[1]}
  DEMO_HASH=${BASH_REMATCH[2]}
}

# replaysInSim FILE: zarnova-sim --demo plays every pass of it, reaches play
# (gameState 2) and ends on the final hash that verify found.
replaysInSim() {
  local dump="$WORK/replay.jsonl" last
  (cd "$BUILD_DIR" && "$SIM" --demo "$1" --dump "$dump") || fail "zarnova-sim --demo $1 failed"
  last=$(tail -n 1 "$dump")
  [[ "$last" == *"\"pass\":$DEMO_PASSES,"* ]] || fail "the replay of $1 does not end at pass $DEMO_PASSES"
  [[ "$last" == *"\"hash\":\"$DEMO_HASH\""* ]] || fail "the replay of $1 does not end on hash $DEMO_HASH"
  grep -q '"gameState":2,' "$dump" || fail "the replay of $1 never reaches play"
}

# recordGame FILE SEED: starts a recording and plays a few seconds with held
# keys: Enter, then fire held while moving right and left.
recordGame() {
  startDemo record "$1" --seed "$2"
  focusGame
  waitFor 10 "the title" titleShown
  startPlaying
  xdotool keydown space
  hold Right 0.5
  hold Left 0.8
  xdotool keyup space
}

note "a game ended by Esc on the title is written whole, verifies and replays"
readonly ESC_DEMO=$WORK/esc.zdm
recordGame "$ESC_DEMO" 7
hold Escape
waitFor 10 "the title after Esc" titleShown
quitGame
grep -q "passes recorded in $ESC_DEMO" "$WORK/game.out" || fail "record did not report the demo"
verifies "$ESC_DEMO"
replaysInSim "$ESC_DEMO"
readonly ESC_PASSES=$DEMO_PASSES
note "  $DEMO_PASSES passes, final hash $DEMO_HASH"

note "a game ended by the window's close button, in play, leaves a demo that verifies"
readonly CLOSED_DEMO=$WORK/closed.zdm
recordGame "$CLOSED_DEMO" 8
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10
verifies "$CLOSED_DEMO"
replaysInSim "$CLOSED_DEMO"

note "a game ended by SIGINT (Ctrl+C), in play, leaves a demo that verifies"
readonly INTERRUPTED_DEMO=$WORK/interrupted.zdm
recordGame "$INTERRUPTED_DEMO" 9
kill -INT "$GAME_PID"
# SDL turns the signal into a request to quit: the recording ends as after
# the close button.
expectCleanEnd 10
verifies "$INTERRUPTED_DEMO"
replaysInSim "$INTERRUPTED_DEMO"

note "a recording pauses as the game does, and SIGTERM ends a paused one at once, whole"
readonly PAUSED_DEMO=$WORK/paused.zdm
startDemo record "$PAUSED_DEMO" --seed 12
focusGame
waitFor 10 "the title" titleShown
startPlaying
hold Pause
waitFor 5 "the pause line" paused
readonly PAUSED_SHOT=$SHOT
sleep 1
shot || fail "no screenshot"
sameRegion "$PAUSED_SHOT" "$SHOT" 0 0 640 480 || fail "the paused picture changed ($SHOT)"
kill -TERM "$GAME_PID"
expectCleanEnd 2
verifies "$PAUSED_DEMO"
# No pass ran while paused: the demo's last frame is the one the pause showed
# (above the pause line's band).
(cd "$BUILD_DIR" && "$SIM" --demo "$PAUSED_DEMO" --shot "$DEMO_PASSES:$WORK/paused-last.bmp") ||
  fail "zarnova-sim --demo $PAUSED_DEMO failed"
sameRegion "$WORK/paused-last.bmp" "$PAUSED_SHOT" 0 0 640 230 ||
  fail "the demo's last frame is not the paused one ($PAUSED_SHOT)"

note "play shows the demo in the window and exits 0 at its end"
startDemo play "$ESC_DEMO"
waitFor 30 "the recorded game in play" playing
waitFor 10 "the cannon" shotHas 20 "${CANNON_BAND[@]}" "$GREEN"
# The game's own pace is about 85 passes a second; half that, and more, is
# allowed for a loaded machine.
expectCleanEnd $((ESC_PASSES / 40 + 20))

note "a damaged demo: verify exits 2 with one line naming the file"
readonly DAMAGED=$WORK/damaged.zdm
cp "$ESC_DEMO" "$DAMAGED"
printf '\xff' | dd of="$DAMAGED" bs=1 seek=30 conv=notrunc status=none
out=$("$DEMO_TOOL" verify "$DAMAGED" 2>&1)
status=$?
((status == 2)) || fail "verify of a damaged demo exited $status: $out"
(($(printf '%s\n' "$out" | wc -l) == 1)) || fail "verify of a damaged demo said more than a line: $out"
[[ "$out" == *"$DAMAGED: damaged"* ]] || fail "verify of a damaged demo said: $out"

note "a demo with a changed key: verify exits 1 naming the stretch that differs"
# The first input run (offset 25, after the 24-byte header without letters
# and a one-byte count of runs) is the title before Enter, with no key held.
# L held there switches the language: the game differs from pass 1 on. The
# checksum is resealed with gzip's CRC-32, the same as the demo's.
readonly CHANGED=$WORK/changed.zdm
readonly FIRST_RUN_KEYS=25
byteAt() { od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '; }
reseal() {
  local size body="$WORK/body"
  size=$(stat -c %s "$1")
  head -c $((size - 4)) "$1" >"$body"
  { cat "$body" && gzip -c "$body" | tail -c 8 | head -c 4; } >"$2"
}
(($(byteAt "$ESC_DEMO" 24) < 128)) || fail "the demo has too many runs for this test"
(($(byteAt "$ESC_DEMO" "$FIRST_RUN_KEYS") == 0)) || fail "the demo's first run holds keys"
reseal "$ESC_DEMO" "$CHANGED"
cmp -s "$ESC_DEMO" "$CHANGED" || fail "resealing an unchanged demo changed it"
printf '\x40' | dd of="$CHANGED" bs=1 seek="$FIRST_RUN_KEYS" conv=notrunc status=none
reseal "$CHANGED" "$CHANGED.sealed"
out=$("$DEMO_TOOL" verify "$CHANGED.sealed" 2>&1)
status=$?
((status == 1)) || fail "verify of a changed demo exited $status: $out"
[[ "$out" == "$CHANGED.sealed: stretch 1-100 differs: at pass 100 the state hash is "* ]] ||
  fail "verify of a changed demo said: $out"
note "passed"
