#!/usr/bin/env bash
# On a screen scaled 200 % (Wine told 192 dots an inch), the game, which
# tells Windows it is DPI-aware, opens its window at twice the picture's size
# (1280 x 960) with the picture doubled and sharp, as Windows would have
# stretched it, blurred, for a program that is not. (At 100 %, as in every
# other test, the window is 640 x 480.)
#
#   scaled_screen.sh PROGRAM BUILD-FOLDER
#
# The scaled screen lives in a Wine prefix of its own beside the tests' one,
# made once from it (hard links; its registry files are copies).
export ZARNOVA_DISPLAY_SIZE=2560x1600
source "$(dirname "$0")/../window/lib.sh" "$@"
requireTools
shared=${ZARNOVA_WINE_PREFIX:?"ZARNOVA_WINE_PREFIX names the Wine prefix"}
scaled=$shared-scaled
server=$(dirname "${ZARNOVA_WINE:-/usr/lib/wine/wine64}")/wineserver
if [[ ! -f "$scaled/.zarnova-scaled" ]]; then
  rm -rf "$scaled"
  cp -al "$shared" "$scaled"
  for registry in "$shared"/*.reg; do cp --remove-destination "$registry" "$scaled/"; done
  ZARNOVA_WINE_PREFIX=$scaled "$(dirname "$0")/wine.sh" reg add 'HKCU\Control Panel\Desktop' \
    /v LogPixels /t REG_DWORD /d 192 /f >/dev/null || fail "cannot set the screen's scale"
  WINEPREFIX=$scaled "$server" -w
  touch "$scaled/.zarnova-scaled"
fi
export ZARNOVA_WINE_PREFIX=$scaled
trap 'WINEPREFIX=$scaled "$server" -k 2>/dev/null; cleanUp' EXIT
startDisplay

note "the window at twice the picture's size, the picture doubled and sharp"
startGame
focusGame
waitFor 10 "the window to be 1280 x 960" windowSizeIs 1280 960
readonly TITLE_DOUBLED=($((2 * TITLE_TEXT[0])) $((2 * TITLE_TEXT[1])) $((2 * TITLE_TEXT[2]))
  $((2 * TITLE_TEXT[3])))
waitFor 20 "the title at twice its size" shotHas $((4 * TITLE_MIN_PIXELS)) "${TITLE_DOUBLED[@]}" "$WHITE"
blurred=$("$CONVERT" "$SHOT" \( +clone -sample 50% -sample 200% \) -compose difference -composite \
  -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:)
((blurred == 0)) || fail "$blurred pixels of the doubled picture are not whole 2 x 2 squares ($SHOT)"
hold Escape
expectCleanEnd 10
note "passed"
