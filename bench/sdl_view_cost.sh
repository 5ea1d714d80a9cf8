#!/usr/bin/env bash
# The game's display cost beside the least an SDL program needs to show the
# same frames: on a private Xvfb display with openbox, the game showing the
# golden demo life.zdm (zarnova-demo play: the game's own window, renderer and
# pacing) and bench/sdl_view/minimal_sdl_view showing frames of that demo
# taken by the simulator, one frame then a 10 ms rest, first in a window and
# then in full screen. For each: the processor time of the program over a
# fixed stretch, its frames, and the time a frame's copy into the display
# texture took (SDL_UpdateTexture, or SDL_LockTexture to SDL_UnlockTexture
# with the program's own copy between them), timed by a small library put in
# front of SDL.
#
#   bench/sdl_view_cost.sh BUILD_DIR [SECONDS] [RUNS]
#
# ZARNOVA_VIEW_WINDOW_FORMAT=1 gives the minimal program a texture in the
# window's own format instead of ARGB8888 (its --window-format);
# ZARNOVA_VIEW_OFFSET=BYTES moves its frames in their buffers (--offset).
#
# One line of figures per program, mode and run; the ratios at the end.
here=$(dirname "$0")
root=$(cd "$here/.." && pwd)
seconds=${2:-15}
runs=${3:-1}
source "$root/tests/window/lib.sh" "${1:?"the build folder is the first argument"}/zarnova-demo" "$1"
requireTools
demo="$root/tests/golden/life.zdm"
GAME_ARGS=(play "$demo")

cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

timer=$WORK/time-texture-calls.so
cc -shared -fPIC -O2 -o "$timer" "$here/sdl_view/time_texture_calls.c" -ldl ||
  fail "cannot build the texture call timer"
viewer=$WORK/minimal_sdl_view
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -o "$viewer" "$here/sdl_view/minimal_sdl_view.cpp" $(sdl2-config --cflags --libs) ||
  fail "cannot build the minimal viewer"

# Sixteen frames of the demo's play, one every 100 passes from pass 600.
frames=()
shots=()
for i in $(seq 0 15); do
  pass=$((600 + 100 * i))
  frames+=("$WORK/frame-$pass.bmp")
  shots+=(--shot "$pass:$WORK/frame-$pass.bmp")
done
(cd "$BUILD_DIR" && ./zarnova-sim --demo "$demo" --passes 2200 "${shots[@]}" >/dev/null) ||
  fail "the simulator took no frames"

startDisplay
ticks=$(getconf CLK_TCK)

presents() { cat "$WORK/presents" 2>/dev/null || echo 0; }

# measure NAME MODE: the stretch's figures for the program in GAME_PID.
measure() {
  local before after frames0 frames1
  sleep 2
  before=$(cpuTicks "$GAME_PID")
  frames0=$(presents)
  sleep "$seconds"
  after=$(cpuTicks "$GAME_PID")
  frames1=$(presents)
  awk -v name="$1" -v mode="$2" -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" \
    -v f="$((frames1 - frames0))" \
    'BEGIN { printf "%s %s cpu_s=%.2f cpu=%.1f%% fps=%.0f us_per_frame=%.0f", name, mode,
             t / hz, t * 100 / hz / s, f / s, (f > 0 ? t * 1e6 / hz / f : 0) }'
}

# finish: stops the program and prints its texture figures.
finish() {
  stopPid "$GAME_PID"
  sleep 0.5
  echo " $(cat "$WORK/times" 2>/dev/null)"
}

# Only the measured program has the timer in front of SDL.
timed=(env --default-signal=INT SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  LD_PRELOAD="$timer" ZARNOVA_TEXTURE_TIMES="$WORK/times" ZARNOVA_PRESENT_COUNT="$WORK/presents")
results=$WORK/results
for run in $(seq "$runs"); do
  for mode in window full; do
    rm -f "$WORK/times" "$WORK/presents"
    rm -rf "$RUN_DIR"
    mkdir -p "$RUN_DIR"
    copyAssets
    launch "$RUN_DIR" "${timed[@]}" "$GAME" "${GAME_ARGS[@]}"
    waitFor 20 "the game's window" findGameWindow
    focusGame
    waitFor 30 "the demo's play (the status line)" playing
    if [[ $mode == full ]]; then
      chord alt Return
      waitFor 10 "full screen" windowSizeIs "${DISPLAY_SIZE%x*}" "${DISPLAY_SIZE#*x}"
    fi
    { measure game "$mode"; finish; } | tee -a "$results"

    rm -f "$WORK/times" "$WORK/presents"
    args=(--seconds $((seconds + 5)) ${ZARNOVA_VIEW_OFFSET:+--offset "$ZARNOVA_VIEW_OFFSET"})
    [[ ${ZARNOVA_VIEW_WINDOW_FORMAT:-0} == 1 ]] && args+=(--window-format)
    [[ $mode == full ]] && args+=(--full)
    launch "$WORK" "${timed[@]}" "$viewer" "${args[@]}" "${frames[@]}"
    waitFor 20 "the viewer's window" findGameWindow
    [[ $mode == full ]] &&
      waitFor 10 "the viewer in full screen" windowSizeIs "${DISPLAY_SIZE%x*}" "${DISPLAY_SIZE#*x}"
    { measure minimal "$mode"; finish; } | tee -a "$results"
  done
done
for mode in window full; do
  awk -v mode="$mode" '
    $2 == mode { split($3, c, "="); sum[$1] += c[2] }
    END { if (sum["minimal"] > 0) printf "%s: game / minimal cpu = %.2f\n", mode, sum["game"] / sum["minimal"] }
  ' "$results"
done
