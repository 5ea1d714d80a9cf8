#!/usr/bin/env bash
# shellcheck disable=SC2317  # the plans are called by name, as plan_NAME
# Records the golden demos again, in a real window: zarnova-demo record under
# Xvfb and openbox, driven with xdotool as a player would, each demo with its
# own seed and plan of keys. For a rule changed on purpose that leaves a demo
# unplayable (`zarnova-demo rehash` says "record it again") or no longer
# showing what it is kept for.
#
#   tests/golden/record.sh [--build DIR] [NAME...]     (default: every demo)
#
# Key presses land a few passes earlier or later from one session to the next,
# so each session plays a different game from the same seed. A session is kept
# only when the golden test finds in it what the demo must show (its row in
# tests/unit/golden_test.cpp); otherwise it is played again, up to
# ZARNOVA_RECORD_TRIES times (default 8). The build folder must hold
# zarnova-demo, zarnova-tests, foell.bmp and hangok/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build
if [[ "${1:-}" == "--build" ]]; then
  build=$(realpath "${2:?"--build takes a folder"}")
  shift 2
fi
names=("$@")
((${#names[@]} > 0)) || names=(lost wave triple life quit boss)
tries=${ZARNOVA_RECORD_TRIES:-8}

source "$root/tests/window/lib.sh" "$build/zarnova-demo" "$build"
source "$root/tests/window/demo_lib.sh"
DEMO_TOOL=$GAME
TESTS=$build/zarnova-tests
requireTools
[[ -x "$TESTS" ]] || fail "no $TESTS: build the tests first"
CANDIDATES=$WORK/candidates
mkdir -p "$CANDIDATES"

# ---- the plans: what the player does once the window is up -------------------
# Timings are in seconds of the window's own pace, about 85 passes a second.

# Stands still without firing, moving once, until the bombs take every cannon.
plan_lost() {
  startPlaying
  hold Left 0.6
  hold Right 1.2
  waitFor 60 "the game to be lost" titleShown
}

# Fires standing still until the first wave is cleared (about ten seconds of
# play), then Q back to the title.
plan_wave() {
  startPlaying
  xdotool keydown space
  sleep 13
  xdotool keyup space
  hold q
  waitFor 10 "the title after Q" titleShown
}

# solidBlock X Y WIDTH HEIGHT KERNEL: the first column of what is left of the
# rectangle of $SHOT after every pixel not black is made white and eroded with
# the kernel; false when nothing is left. Aliens and blasts have holes, so a
# square kernel of 15 finds only the saucer's hull and a capsule.
solidBlock() {
  local box
  box=$("$CONVERT" "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -fill white +opaque black \
    -morphology Erode "$5" -format %@ info: 2>/dev/null)
  [[ "$box" =~ ^[1-9][0-9]*x[0-9]+\+([0-9]+)\+ ]] || return 1
  BLOCK_X=${BASH_REMATCH[1]}
}

# The saucer crosses above the aliens.
readonly SAUCER_BAND=(0 0 640 36)
saucerShown() { solidBlock "${SAUCER_BAND[@]}" Square:7; }

# A capsule falling between the saucer's band and the shields: sets CAPSULE_X
# to its left column.
readonly CAPSULE_BAND=(0 40 640 300)
findCapsule() {
  solidBlock "${CAPSULE_BAND[@]}" Square:7 || return 1
  CAPSULE_X=$((BLOCK_X - 7))
}

# The cannon: its rows 20 to 22 are the only solid run of 32 pixels in its
# band (stars, bombs and a capsule are narrower). Sets CANNON_X to its left
# column; false while there is no cannon.
findCannon() {
  solidBlock "${CANNON_BAND[@]}" Rectangle:29x3 || return 1
  CANNON_X=$((BLOCK_X - 14))
}

FIRING=0
fire() {
  local want=$1
  ((want == FIRING)) && return 0
  if ((want)); then xdotool keydown space; else xdotool keyup space; fi
  FIRING=$want
}

# Moves the cannon (5 pixels a pass, about 85 passes a second) so that the
# capsule falls onto its middle.
readonly CANNON_PIXELS_PER_SECOND=425
steerUnder() {
  findCannon || return 0
  local offset=$((CAPSULE_X - 16 - CANNON_X))
  local distance=${offset#-}
  ((distance > 8)) || return 0
  local key=Right
  ((offset > 0)) || key=Left
  hold "$key" "$(awk -v d="$distance" -v v="$CANNON_PIXELS_PER_SECOND" 'BEGIN { print d / v }')"
}

# Fires only while the saucer is up, so that the wave lasts (clearing it
# takes a falling capsule away), and steers under every capsule, until the
# game is lost or 60 seconds have passed.
plan_capsule() {
  startPlaying
  local deadline=$((SECONDS + 60)) over=0
  while ((SECONDS < deadline && over < 2)); do
    if shot && findCapsule; then
      fire 0
      steerUnder
    elif saucerShown; then
      fire 1
    else
      fire 0
    fi
    if gameOver; then over=$((over + 1)); else over=0; fi
    sleep 0.1
  done
  fire 0
  titleShown || hold Escape
}
plan_triple() { plan_capsule; }
plan_life() { plan_capsule; }

# A short game with the volume keys, quit with Q; English on the title; a
# second game left with Esc.
plan_quit() {
  startPlaying
  hold p 1
  hold Right 0.5
  xdotool keydown space
  hold Left 0.8
  xdotool keyup space
  hold o 0.3
  hold q
  waitFor 10 "the title after Q" titleShown
  hold l
  waitFor 10 "the English title" titleIsEnglish
  startPlaying
  sleep 1
  hold Escape
  waitFor 10 "the title after Esc" titleShown
}

# The boss with all five letters: fires standing still behind the rebuilt
# shields until it falls, then a key on the victory screen.
plan_boss() {
  startPlaying
  playUntilOver 60 space
  sleep 0.5
  hold q
  waitFor 10 "the title" titleShown
}

# ---- sessions -------------------------------------------------------------------

seedOf() {
  case $1 in
    lost) echo 101 ;;
    wave) echo 102 ;;
    triple) echo 104 ;;
    life) echo 105 ;;
    quit) echo 103 ;;
    boss) echo 106 ;;
    *) fail "no golden demo is called $1" ;;
  esac
}

startOptionsOf() {
  case $1 in
    boss) echo "--level 6 --bonus BONUS" ;;
  esac
}

# session NAME: one recording, ended by Esc on the title; the demo is left in
# $CANDIDATES/NAME.zdm.
session() {
  local name=$1
  # shellcheck disable=SC2046  # the start options are words
  startDemo record "$RUN_DIR/$name.zdm" --seed "$(seedOf "$name")" $(startOptionsOf "$name")
  focusGame
  waitFor 10 "the title" titleShown
  "plan_$name"
  quitGame
  cp "$RUN_DIR/$name.zdm" "$CANDIDATES/$name.zdm"
}

# shows NAME: the golden test's row for NAME passes on the candidate.
shows() {
  ZARNOVA_GOLDEN_DIR=$CANDIDATES "$TESTS" --gtest_filter="GoldenReplay/Golden.*/$1" \
    >"$WORK/check-$1.log" 2>&1
}

startDisplay
status=0
for name in "${names[@]}"; do
  kept=0
  for try in $(seq "$tries"); do
    note "$name: session $try of $tries"
    session "$name"
    if shows "$name"; then
      cp "$CANDIDATES/$name.zdm" "$here/$name.zdm"
      note "$name: kept, $(demoPasses "$here/$name.zdm") passes"
      kept=1
      break
    fi
    grep -E "does not show|differs" "$WORK/check-$name.log" | sed 's/^/   /'
  done
  ((kept)) || {
    echo "record: no session of $name showed what it must" >&2
    status=1
  }
done
exit $status
