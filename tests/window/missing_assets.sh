#!/usr/bin/env bash
# Without foell.bmp and hangok/ in its working folder the game still starts,
# plays and ends with exit status 0, and says so once per missing file on
# standard error.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
startDisplay
startGame --no-assets
focusGame

note "the title, a game and back, with nothing to load"
waitFor 10 "the title" titleShown
startPlaying
hold q
waitFor 10 "the title after Q" titleShown
hold Escape
expectCleanEnd 10

note "one line on standard error for each missing file, and nothing else"
missing=(foell.bmp)
for sound in "$BUILD_DIR"/hangok/*; do missing+=("$(basename "$sound")"); done
((${#missing[@]} > 1)) || fail "no sounds in $BUILD_DIR/hangok to miss"
for file in "${missing[@]}"; do
  lines=$(grep -c -F "$file" "$WORK/game.err")
  ((lines == 1)) || fail "$lines lines on standard error name $file"
done
lines=$(wc -l <"$WORK/game.err")
((lines == ${#missing[@]})) ||
  fail "$lines lines on standard error for ${#missing[@]} missing files"
note "passed"
