#!/usr/bin/env bash
# Runs one of ZARNOVA's Windows programs under Wine, in the Wine prefix the
# tests share (ZARNOVA_WINE_PREFIX, made by prefix.sh), as the Linux window
# tests run the game:
#
#   wine.sh PROGRAM.exe [ARGUMENTS...]
#
# Wine's own notes are kept off standard error, so that it holds only what the
# program says; the exit status is the program's.
set -euo pipefail
export WINEPREFIX=${ZARNOVA_WINE_PREFIX:?"ZARNOVA_WINE_PREFIX names the Wine prefix"}
export WINEDEBUG=-all
# Windows' SDL has one video driver, which Wine draws on the X display; the
# window tests name the Linux one.
unset SDL_VIDEODRIVER
exec "${ZARNOVA_WINE:-/usr/lib/wine/wine64}" "$@"
