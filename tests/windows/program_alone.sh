#!/usr/bin/env bash
# The Windows program under test (ZARNOVA_WINE_PROGRAM) copied alone into a
# folder of its own and run from there under Wine, as program.sh runs it: a
# game missing its files in the working folder finds none beside itself
# either, as when it was copied out of the zip alone.
set -euo pipefail
program=${ZARNOVA_WINE_PROGRAM:?"ZARNOVA_WINE_PROGRAM names the .exe"}
alone=${ZARNOVA_WINE_PREFIX:?"ZARNOVA_WINE_PREFIX names the Wine prefix"}-alone
mkdir -p "$alone"
cp "$program" "$alone/"
exec "$(dirname "$0")/wine.sh" "$alone/$(basename "$program")" "$@"
