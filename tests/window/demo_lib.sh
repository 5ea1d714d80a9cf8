# shellcheck shell=bash
# Helpers for driving zarnova-demo in a real window (sourced after lib.sh):
# the demo tool started like the game, with its own arguments, and held keys
# that outlast a command.

# startDemo ARGS...: runs `zarnova-demo ARGS...` in $RUN_DIR as startGame runs
# the game (its process id in GAME_PID, its window in GAME_WID). DEMO_TOOL
# names the binary. Every signal is as by default, so that one sent to it
# does what it does from a terminal (a background job starts with INT and
# QUIT ignored).
startDemo() {
  writeDemoLauncher "$@"
  GAME=$WORK/zarnova-demo-launcher startGame
}

# launchDemo ARGS...: the same without waiting for the window, for a demo
# that ends at once.
launchDemo() {
  writeDemoLauncher "$@"
  GAME=$WORK/zarnova-demo-launcher launchGame
}

writeDemoLauncher() {
  local launcher="$WORK/zarnova-demo-launcher"
  {
    echo '#!/usr/bin/env bash'
    printf 'exec env --default-signal %q' "$DEMO_TOOL"
    printf ' %q' "$@"
    echo
  } >"$launcher"
  chmod +x "$launcher"
}

# gameOver: the title is back, or the field is empty of play: no yellow status
# line and no cannon (the victory screen).
gameOver() {
  titleShown && return 0
  (($(countColor "$SHOT" "${STATUS_TEXT[@]}" "$YELLOW") == 0)) &&
    (($(countColor "$SHOT" "${CANNON_BAND[@]}" "$GREEN") == 0))
}

# playUntilOver SECONDS KEY...: holds the keys until the game is over (seen
# twice in a row, half a second apart) or SECONDS have passed, then lets go.
playUntilOver() {
  local seconds=$1 key seen=0
  shift
  for key in "$@"; do xdotool keydown "$key"; done
  local deadline=$((SECONDS + seconds))
  while ((SECONDS < deadline)); do
    if gameOver; then
      seen=$((seen + 1))
      ((seen >= 2)) && break
    else
      seen=0
    fi
    sleep 0.5
  done
  for key in "$@"; do xdotool keyup "$key"; done
}

# demoPasses FILE: the number of passes a demo holds, from `verify`.
demoPasses() {
  "$DEMO_TOOL" verify "$1" | sed -nE 's/.*: every hash matches: ([0-9]+) passes.*/\1/p'
}
