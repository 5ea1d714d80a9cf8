#!/usr/bin/env bash
# What showing the game costs with each renderer: a game in play, full screen,
# on a private Xvfb display: the frames shown a second, the game's processor
# time (in all and per frame) and resident memory over a stretch, and the X
# server's time. The game is the golden demo life.zdm shown by zarnova-demo
# play, which is the game itself in its window (same platform, same renderer,
# same pacing) with the keys of a recorded game: some 45 seconds of play, so
# the stretch never meets the title, whose frames are not paced.
#
#   bench/renderer_cost.sh BUILD_DIR [WIDTHxHEIGHT] [SECONDS]
#
# SDL_RENDER_DRIVER picks the renderer as it does for the game ("software",
# "opengl"); unset, the game chooses for itself. One line of figures at the end.
here=$(dirname "$0")
root=$(cd "$here/.." && pwd)
size=${2:-1280x1024}
seconds=${3:-20}
export ZARNOVA_DISPLAY_SIZE=$size
# On a busy machine the game would get less than it asks for and seem cheaper:
# as root, the display, the window manager and the game run ahead of other work.
if [[ $(id -u) == 0 ]]; then renice -n -10 -p $$ >/dev/null; fi
source "$root/tests/window/lib.sh" "${1:?"the build folder is the first argument"}/zarnova-demo" "$1"
requireTools
GAME_ARGS=(play "$root/tests/golden/life.zdm")

# cpuTicks PID: user plus system time so far, in clock ticks.
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
statusKb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# Frames are counted by a small library put in front of SDL's present.
counter=$WORK/count-presents.so
cc -shared -fPIC -O2 -x c -o "$counter" - -ldl <<'C' || fail "cannot build the frame counter"
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  static unsigned long count;
  if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  present(renderer);
  const char* path = getenv("ZARNOVA_PRESENT_COUNT");
  char fresh[4096];
  if (!path || ++count % 8 != 0 || snprintf(fresh, sizeof fresh, "%s.new", path) >= 4096) return;
  FILE* file = fopen(fresh, "w");
  if (!file) return;
  fprintf(file, "%lu\n", count);
  /* Renamed into place whole, so a reader never sees a half-written count. */
  if (fclose(file) == 0) rename(fresh, path);
}
C
export LD_PRELOAD=$counter ZARNOVA_PRESENT_COUNT=$WORK/presents
presents() { cat "$WORK/presents" 2>/dev/null || echo 0; }

startDisplay
startGame
focusGame
waitFor 30 "the demo's play (the status line)" playing
chord alt Return
waitFor 10 "full screen at $size" windowSizeIs "${size%x*}" "${size#*x}"
sleep 2
ticks=$(getconf CLK_TCK)
gameBefore=$(cpuTicks "$GAME_PID")
xBefore=$(cpuTicks "$XVFB_PID")
framesBefore=$(presents)
sleep "$seconds"
frames=$(($(presents) - framesBefore))
percent() { awk -v t="$1" -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", t * 100 / hz / s }'; }
gameTicks=$(($(cpuTicks "$GAME_PID") - gameBefore))
gameCpu=$(percent "$gameTicks")
fps=$(awk -v f="$frames" -v s="$seconds" 'BEGIN { printf "%.0f", f / s }')
msPerFrame=$(awk -v t="$gameTicks" -v hz="$ticks" -v f="$frames" \
  'BEGIN { printf "%.2f", (f > 0) ? t * 1000 / hz / f : 0 }')
xCpu=$(percent $(($(cpuTicks "$XVFB_PID") - xBefore)))
rss=$(($(statusKb "$GAME_PID" VmRSS) / 1024))
peak=$(($(statusKb "$GAME_PID" VmHWM) / 1024))
gl=no
grep -qE 'swrast_dri|libGLX_mesa|libGL\.so' "/proc/$GAME_PID/maps" && gl=yes
# Back in the window, where the picture can be read: still in play.
chord alt Return
waitFor 10 "the window again" windowSizeIs 640 480
waitFor 3 "the demo still in play at the end of the stretch" playing
echo "renderer=${SDL_RENDER_DRIVER:-chosen} screen=$size fps=$fps game_cpu=${gameCpu}%" \
  "game_ms_per_frame=$msPerFrame xvfb_cpu=${xCpu}%" \
  "rss=${rss}MB peak_rss=${peak}MB gl_loaded=$gl"
stopPid "$GAME_PID"
