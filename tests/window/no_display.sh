#!/usr/bin/env bash
# With no display to open a window on, the game says so in one line on
# standard error and ends with exit status 1 (it must not run on unseen),
# also on a machine without a sound card, whose sound library has its own
# complaints to print (ALSA told to use a card that is not there). The window
# commands of zarnova-demo do the same, and `record --force` leaves a demo
# already under its file name as it was.
source "$(dirname "$0")/lib.sh" "$@"
[[ -x "$GAME" ]] || fail "no game binary at $GAME"
command -v timeout >/dev/null || skip "timeout is not installed"

readonly GIVE_UP_SECONDS=20
COMMAND=("$GAME") # what noWindow runs

# A display number nobody serves.
unusedDisplay() {
  local number=4000
  while [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]]; do
    number=$((number + 1))
  done
  echo ":$number"
}

# noWindow WHAT ENV...: runs COMMAND with the environment changed by the
# `env` arguments and expects the one-line refusal.
noWindow() {
  local what=$1
  shift
  note "$what: exit status 1 and one line on standard error"
  mkdir -p "$RUN_DIR"
  copyAssets
  local status=0
  (cd "$RUN_DIR" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy env "$@" \
    timeout -s KILL "$GIVE_UP_SECONDS" "${COMMAND[@]}" >"$WORK/game.out" 2>"$WORK/game.err") ||
    status=$?
  ((status == 1)) || fail "$what: exit status $status"
  local lines
  lines=$(wc -l <"$WORK/game.err")
  ((lines == 1)) || fail "$what: $lines lines on standard error"
  grep -q "cannot open the game window" "$WORK/game.err" ||
    fail "$what: the line does not say that the window cannot be opened"
}

noWindow "no DISPLAY at all" -u DISPLAY
noWindow "a DISPLAY that nobody serves" DISPLAY="$(unusedDisplay)"
noWindow "no DISPLAY and no sound card" -u DISPLAY SDL_AUDIODRIVER=alsa \
  ALSA_CARD=zarnova-no-such-card

readonly DEMO_TOOL=$BUILD_DIR/zarnova-demo
readonly KEPT=$WORK/kept.zdm
cp "$(dirname "$0")/../golden/quit.zdm" "$KEPT"
# --force: the name is free to replace, so only the missing display stops it.
COMMAND=("$DEMO_TOOL" record "$KEPT" --force)
noWindow "zarnova-demo record, no DISPLAY and no sound card" -u DISPLAY SDL_AUDIODRIVER=alsa \
  ALSA_CARD=zarnova-no-such-card
cmp -s "$KEPT" "$(dirname "$0")/../golden/quit.zdm" ||
  fail "zarnova-demo record without a window changed the file it would have written"
COMMAND=("$DEMO_TOOL" play "$KEPT")
noWindow "zarnova-demo play, no DISPLAY" -u DISPLAY
note "passed"
