#!/usr/bin/env bash
# Starts the game from the unpacked Debian package as a desktop's menu would:
# the command of its desktop entry, found on a PATH that holds only the
# package's /usr/games (and the system's), under Xvfb with openbox. The title
# must appear, drawn with the package's own data, in a window whose class is
# the entry's StartupWMClass; Esc ends the game cleanly.
#
#   start.sh OUT BUILD_DIR     (OUT made by build.sh)
out=$(realpath "${1:?"the package folder is the first argument"}")
root=$out/root
desktop=$root/usr/share/applications/zarnova.desktop
[[ -f "$desktop" ]] || { echo "FAIL: no unpacked package in $out (package.build first)" >&2; exit 1; }
command=$(sed -n 's/^Exec=//p' "$desktop")
launcher=$(PATH="$root/usr/games:/usr/bin:/bin" command -v "$command")
[[ "$launcher" == "$root/usr/games/"* ]] ||
  { echo "FAIL: the entry's command '$command' is not the package's launcher ($launcher)" >&2; exit 1; }

source "$(dirname "$0")/../window/lib.sh" "$launcher" "$2"
requireTools xprop
startDisplay
note "the menu's command: $command ($launcher)"
# No copies of the build's data: the launcher finds the package's own.
startGame --no-assets
focusGame
waitFor 20 "the title" titleShown
titleIsHungarian || fail "the title is not the Hungarian one ($SHOT)"
note "the game reads its data from the package"
[[ $(readlink "/proc/$GAME_PID/cwd") == "$root/usr/share/games/zarnova" ]] ||
  fail "the game runs in $(readlink "/proc/$GAME_PID/cwd"), not the package's data folder"
[[ $(readlink "/proc/$GAME_PID/exe") == "$root/usr/libexec/zarnova/zarnova" ]] ||
  fail "the running program is $(readlink "/proc/$GAME_PID/exe")"
note "the window's class is the entry's StartupWMClass"
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
xprop -id "$GAME_WID" WM_CLASS | grep -q "\"$class\"" ||
  fail "the window's class ($(xprop -id "$GAME_WID" WM_CLASS)) is not '$class'"
quitGame
note "passed"
