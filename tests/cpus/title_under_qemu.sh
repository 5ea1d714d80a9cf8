#!/usr/bin/env bash
# The game built for another CPU starts under qemu in a real window (Xvfb with
# openbox), shows its title in Hungarian, switches it to English on L, and
# ends with exit status 0 on Esc.
#
#   tests/cpus/title_under_qemu.sh QEMU ROOT BUILD
#
# QEMU runs the game with ROOT's loader and libraries; BUILD is the cross
# build folder, with the game, foell.bmp and hangok/.
set -u
qemu=$(command -v "${1:?"qemu's program is the first argument"}") || exit 1
root=$(realpath "${2:?"the root of the target's libraries is the second argument"}")
build=$(realpath "${3:?"the cross build folder is the third argument"}")

source "$(dirname "$0")/../window/lib.sh" "$build/zarnova" "$build"
# The game as lib.sh starts it: one program, which runs the foreign one.
GAME="$WORK/qemu-game"
printf '#!/bin/sh\nexec %q -L %q %q "$@"\n' "$qemu" "$root" "$build/zarnova" >"$GAME"
chmod +x "$GAME"
requireTools
startDisplay
startGame
focusGame

note "the title starts in Hungarian"
waitFor 30 "the white title line" titleShown
titleIsHungarian || fail "line 1 of the title is not the Hungarian one ($SHOT)"

note "L switches the title to English"
hold l 0.1
waitFor 10 "the English title after L" titleIsEnglish

note "Esc on the title ends the game with exit status 0"
hold Escape
expectCleanEnd 20
note "passed"
