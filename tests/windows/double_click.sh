#!/usr/bin/env bash
# The game started as by a double-click in Explorer: Wine's start.exe opens
# the program with ShellExecuteEx, as Explorer does, which sets the working
# folder to the program's own and gives it no standard error.
#
#   double_click.sh ZARNOVA.EXE FOLDER
#
# ZARNOVA.EXE stands beside foell.bmp and hangok\ (in a build folder, or in
# the unpacked zip), and FOLDER holds them too. Double-clicked where it is,
# the game's window opens at once on the title, and Esc ends it with exit
# status 0. Started as a shortcut starts it, in another working folder, it
# finds its files beside itself: no box, from folders named in letters no
# ANSI code page holds as well. Copied alone into another folder and
# double-clicked there, it first says in a message box which files it misses;
# once the box is closed the game plays without them.
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../window/lib.sh" "$@"
requireTools
startDisplay
PLAYER_FOLDER=$(dirname "$GAME")
readonly PLAYER_FOLDER LONE_FOLDER="$WORK/lone"
readonly UNZIPPED_FOLDER="$WORK/játék-ő" SHORTCUT_FOLDER="$WORK/próba-ű"

# doubleClick PROGRAM [FOLDER]: starts PROGRAM through start.exe from another
# folder, as Explorer would (in its own folder), or as a shortcut that starts
# it in FOLDER would; GAME_PID is start.exe's, which waits for the game and
# ends with its exit status.
doubleClick() {
  local workIn=()
  # start.exe takes the folder by its Windows name: Wine's Z: is the root.
  [[ -z "${2:-}" ]] || workIn=(/d "Z:${2//\//\\}")
  launch "$WORK" env SDL_AUDIODRIVER=dummy "$HERE/wine.sh" start /wait "${workIn[@]}" /unix "$1"
}

# playsWithItsFiles PROGRAM [FOLDER]: started so, the game opens on the title
# with no message box, and Esc ends it cleanly with nothing said.
playsWithItsFiles() {
  doubleClick "$@"
  waitFor 30 "the game's window" gameWindowShown
  boxShown && fail "a message box opened although the files are beside the program"
  focusGame
  waitFor 20 "the title" titleShown
  hold Escape
  expectCleanEnd 10
  [[ ! -s "$WORK/game.err" ]] || fail "something reached standard error: $(cat "$WORK/game.err")"
}

# findWindow TEST: sets FOUND_WID to a visible window titled zarnova whose
# width and height pass TEST.
findWindow() {
  # shellcheck disable=SC2034  # what xdotool's --shell sets besides the size
  local wid X Y WIDTH HEIGHT WINDOW SCREEN
  for wid in $(xdotool search --onlyvisible --name '^zarnova$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    if "$1" "$WIDTH" "$HEIGHT"; then
      FOUND_WID=$wid
      return 0
    fi
  done
  return 1
}
isGameSize() { [[ $1 == 640 && $2 == 480 ]]; }
isOtherSize() { ! isGameSize "$@"; }
# The game's 640 x 480 window (GAME_WID), or any other one: the message box.
gameWindowShown() { findWindow isGameSize && GAME_WID=$FOUND_WID; }
boxShown() { findWindow isOtherSize && BOX_WID=$FOUND_WID; }

[[ -f "$PLAYER_FOLDER/foell.bmp" && -d "$PLAYER_FOLDER/hangok" ]] ||
  fail "no foell.bmp and hangok beside $GAME"
mkdir -p "$LONE_FOLDER"
cp "$GAME" "$LONE_FOLDER/zarnova.exe"

note "beside its files: the title at once, no message box"
playsWithItsFiles "$GAME"

note "unpacked into a folder named in any letters, started by a shortcut elsewhere"
mkdir -p "$UNZIPPED_FOLDER" "$SHORTCUT_FOLDER"
cp -r "$GAME" "$PLAYER_FOLDER/foell.bmp" "$PLAYER_FOLDER/hangok" "$UNZIPPED_FOLDER/"
playsWithItsFiles "$UNZIPPED_FOLDER/$(basename "$GAME")"
playsWithItsFiles "$UNZIPPED_FOLDER/$(basename "$GAME")" "$SHORTCUT_FOLDER"

note "alone in a folder: a message box first, then the game without its files"
doubleClick "$LONE_FOLDER/zarnova.exe"
waitFor 30 "the message box" boxShown
gameWindowShown && fail "the game's window opened before the box was closed"
GAME_WID=$BOX_WID
shot || fail "no picture of the message box"
cp "$SHOT" "$WORK/box.png"
focusWindow "$BOX_WID"
hold Return
waitFor 30 "the game's window after the box" gameWindowShown
focusGame
waitFor 20 "the title" titleShown
startPlaying
hold q
waitFor 20 "the title after Q" titleShown
hold Escape
expectCleanEnd 10
note "passed"
