#!/usr/bin/env bash
# The game started as by a double-click in Explorer: Wine's start.exe opens
# the program with ShellExecuteEx, as Explorer does, which sets the working
# folder to the program's own and gives it no standard error.
#
#   double_click.sh ZARNOVA.EXE FOLDER
#
# FOLDER holds foell.bmp and hangok\ (a build folder, or the unpacked zip).
# In a player's folder (the program beside its files) the game's window opens
# at once on the title and Esc ends it with exit status 0. Copied alone into
# a folder, it first says in a message box which files it misses; once the
# box is closed the game plays without them.
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../window/lib.sh" "$@"
requireTools
startDisplay
readonly PLAYER_FOLDER="$WORK/player" LONE_FOLDER="$WORK/lone"

# doubleClick FOLDER: starts FOLDER/zarnova.exe through start.exe from another
# folder, as Explorer would; GAME_PID is start.exe's, which waits for the game
# and ends with its exit status.
doubleClick() {
  rm -f "$WORK/game.status"
  (
    cd "$WORK" || exit 1
    SDL_AUDIODRIVER=dummy "$HERE/wine.sh" start /wait /unix "$1/zarnova.exe" \
      >"$WORK/game.out" 2>"$WORK/game.err" &
    echo $! >"$WORK/game.pid"
    wait $!
    echo $? >"$WORK/game.status"
  ) &
  EXTRA_PIDS+=($!)
  waitFor 10 "start.exe to start" test -s "$WORK/game.pid"
  GAME_PID=$(cat "$WORK/game.pid")
}

# windowOfSize WIDTH HEIGHT: sets GAME_WID to the visible window titled
# zarnova of that size.
windowOfSize() {
  local wid X Y WIDTH HEIGHT WINDOW SCREEN
  for wid in $(xdotool search --onlyvisible --name '^zarnova$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    if [[ $WIDTH == "$1" && $HEIGHT == "$2" ]]; then
      GAME_WID=$wid
      return 0
    fi
  done
  return 1
}

# Any visible window titled zarnova that is not the 640 x 480 game window.
boxShown() {
  local wid X Y WIDTH HEIGHT WINDOW SCREEN
  for wid in $(xdotool search --onlyvisible --name '^zarnova$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    if [[ $WIDTH != 640 || $HEIGHT != 480 ]]; then
      BOX_WID=$wid
      return 0
    fi
  done
  return 1
}

mkdir -p "$PLAYER_FOLDER" "$LONE_FOLDER"
cp "$GAME" "$PLAYER_FOLDER/zarnova.exe"
cp "$GAME" "$LONE_FOLDER/zarnova.exe"
copyAssetsTo() {
  cp "$BUILD_DIR/foell.bmp" "$1/"
  cp -r "$BUILD_DIR/hangok" "$1/"
}
copyAssetsTo "$PLAYER_FOLDER"

note "beside its files: the title at once, no message box"
doubleClick "$PLAYER_FOLDER"
waitFor 30 "the game's window" windowOfSize 640 480
boxShown && fail "a message box opened although the files are there"
focusGame
waitFor 20 "the title" titleShown
hold Escape
expectCleanEnd 10
[[ ! -s "$WORK/game.err" ]] || fail "something reached standard error: $(cat "$WORK/game.err")"

note "alone in a folder: a message box first, then the game without its files"
doubleClick "$LONE_FOLDER"
waitFor 30 "the message box" boxShown
windowOfSize 640 480 && fail "the game's window opened before the box was closed"
GAME_WID=$BOX_WID
shot || fail "no picture of the message box"
cp "$SHOT" "$WORK/box.png"
focusWindow "$BOX_WID"
hold Return
waitFor 30 "the game's window after the box" windowOfSize 640 480
focusGame
waitFor 20 "the title" titleShown
startPlaying
hold q
waitFor 20 "the title after Q" titleShown
hold Escape
expectCleanEnd 10
note "passed"
