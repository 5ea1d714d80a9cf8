#!/usr/bin/env bash
# What showing the game costs with each renderer: the game full screen on the
# title (which presents a frame every pass) on a private Xvfb display, its
# processor time and resident memory over a stretch, and the X server's time.
#
#   bench/renderer_cost.sh GAME BUILD_DIR [WIDTHxHEIGHT] [SECONDS]
#
# SDL_RENDER_DRIVER picks the renderer as it does for the game ("software",
# "opengl"); unset, the game chooses for itself. One line of figures at the end.
here=$(dirname "$0")
size=${3:-1280x1024}
seconds=${4:-20}
export ZARNOVA_DISPLAY_SIZE=$size
source "$here/../tests/window/lib.sh" "$1" "$2"
requireTools

# cpuTicks PID: user plus system time so far, in clock ticks.
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
statusKb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

startDisplay
startGame
focusGame
chord alt Return
waitFor 10 "full screen at $size" windowSizeIs "${size%x*}" "${size#*x}"
sleep 3
ticks=$(getconf CLK_TCK)
gameBefore=$(cpuTicks "$GAME_PID")
xBefore=$(cpuTicks "$XVFB_PID")
sleep "$seconds"
percent() { awk -v t="$1" -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", t * 100 / hz / s }'; }
gameCpu=$(percent $(($(cpuTicks "$GAME_PID") - gameBefore)))
xCpu=$(percent $(($(cpuTicks "$XVFB_PID") - xBefore)))
rss=$(($(statusKb "$GAME_PID" VmRSS) / 1024))
peak=$(($(statusKb "$GAME_PID" VmHWM) / 1024))
gl=no
grep -qE 'swrast_dri|libGLX_mesa|libGL\.so' "/proc/$GAME_PID/maps" && gl=yes
echo "renderer=${SDL_RENDER_DRIVER:-chosen} screen=$size game_cpu=${gameCpu}% xvfb_cpu=${xCpu}%" \
  "rss=${rss}MB peak_rss=${peak}MB gl_loaded=$gl"
quitGame
