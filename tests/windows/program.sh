#!/usr/bin/env bash
# The Windows program the test is about (ZARNOVA_WINE_PROGRAM) under Wine, in
# the form the window tests' lib.sh starts a game: one executable file, the
# program's arguments after it.
exec "$(dirname "$0")/wine.sh" "${ZARNOVA_WINE_PROGRAM:?"ZARNOVA_WINE_PROGRAM names the .exe"}" "$@"
