#!/usr/bin/env bash
# zarnova-demo.exe records games in the window under Windows: a game ended by
# Esc on the title and one ended by the close button in play each leave a
# demo (saved over itself every 100 passes and at the end, which Windows
# allows only by a rename that replaces) that verifies under Windows and, to
# the same line, under Linux, where zarnova-sim replays it to the same final
# hash.
#
#   demo.sh PROGRAM BUILD-FOLDER LINUX-ZARNOVA-DEMO LINUX-ZARNOVA-SIM
#
# PROGRAM starts zarnova-demo.exe (program.sh); the Linux programs are
# skipped when missing.
source "$(dirname "$0")/../window/lib.sh" "$@"
source "$(dirname "$0")/../window/demo_lib.sh"
DEMO_TOOL=$GAME
LINUX_DEMO=${3:-}
LINUX_SIM=${4:-}
requireTools
startDisplay

# verifies FILE: `verify` exits 0 and says every hash matches under Windows,
# and says the same under Linux; sets DEMO_PASSES and DEMO_HASH from its line.
verifies() {
  local out status linux
  out=$("$DEMO_TOOL" verify "$1" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
  ((status == 0)) || fail "verify $1 exited $status: $out"
  [[ "$out" =~ ^"$1: every hash matches: "([0-9]+)" passes, final hash "([0-9a-f]{16})$ ]] ||
    fail "verify $1 said: $out"
  DEMO_PASSES=${BASH_REMATCH[1]}
  DEMO_HASH=${BASH_REMATCH[2]}
  [[ -x "$LINUX_DEMO" ]] || return 0
  linux=$("$LINUX_DEMO" verify "$1" 2>&1)
  [[ "$linux" == "$out" ]] || fail "under Linux, verify $1 says: $linux"
}

# replaysOnLinux FILE: the Linux zarnova-sim --demo ends on the final hash that
# verify found.
replaysOnLinux() {
  [[ -x "$LINUX_SIM" ]] || return 0
  local dump="$WORK/replay.jsonl"
  (cd "$BUILD_DIR" && "$LINUX_SIM" --demo "$1" --dump "$dump") || fail "zarnova-sim --demo $1 failed"
  [[ $(tail -n 1 "$dump") == *"\"hash\":\"$DEMO_HASH\""* ]] ||
    fail "the Linux replay of $1 does not end on hash $DEMO_HASH"
}

# recordGame FILE SEED: a recording with held keys: Enter, then fire held
# while moving right and left, long enough for the saves every 100 passes.
recordGame() {
  startDemo record "$1" --seed "$2"
  focusGame
  waitFor 20 "the title" titleShown
  startPlaying
  xdotool keydown Control_L
  hold Right 1.5
  hold Left 1.5
  xdotool keyup Control_L
}

note "a game ended by Esc on the title is written whole and verifies alike"
readonly ESC_DEMO=$WORK/esc.zdm
recordGame "$ESC_DEMO" 7
hold Escape
waitFor 20 "the title after Esc" titleShown
quitGame
tr -d '\r' <"$WORK/game.out" | grep -q "passes recorded in $ESC_DEMO, final hash" ||
  fail "record did not report the demo: $(cat "$WORK/game.out")"
verifies "$ESC_DEMO"
((DEMO_PASSES > 200)) || fail "only $DEMO_PASSES passes recorded: no save over an earlier one"
replaysOnLinux "$ESC_DEMO"
note "  $DEMO_PASSES passes, final hash $DEMO_HASH"

note "a game ended by the close button, in play, leaves a demo that verifies alike"
readonly CLOSED_DEMO=$WORK/closed.zdm
recordGame "$CLOSED_DEMO" 8
wmctrl -i -c "$GAME_WID"
expectCleanEnd 10
verifies "$CLOSED_DEMO"
replaysOnLinux "$CLOSED_DEMO"
[[ ! -e "$CLOSED_DEMO.part" ]] || fail "the temporary $CLOSED_DEMO.part was left behind"
note "  $DEMO_PASSES passes, final hash $DEMO_HASH"
note "passed"
