# Shared helpers of ZARNOVA's real-window tests (sourced, bash): a private X
# display with a window manager, the game run from a scratch folder, held keys,
# screenshots, pixel checks, and waiting for a condition with a time-out.
#
# A test script sources this file with the game binary and the build folder
# as its arguments:  source lib.sh "$@"

# shellcheck disable=SC2034  # the constants and WIN_* are for the test scripts
# shellcheck disable=SC2120  # functions whose arguments are optional
set -u -o pipefail

readonly SKIP_STATUS=77
readonly CONVERT=/usr/bin/convert
# The screen of the private display; a measurement may ask for a larger one.
readonly DISPLAY_SIZE=${ZARNOVA_DISPLAY_SIZE:-1280x1024}
readonly KEY_HOLD_SECONDS=0.1

GAME=$(realpath "${1:?"the game binary is the first argument"}")
BUILD_DIR=$(realpath "${2:?"the build folder (with foell.bmp and hangok/) is the second argument"}")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-window.XXXXXX")
RUN_DIR="$WORK/run"
XVFB_PID=""
WM_PID=""
GAME_PID=""
GAME_WID=""
GAME_ARGS=() # what startGame passes to the game binary (none for zarnova itself)
EXTRA_PIDS=()
SHOT_COUNT=0

# ---- reporting -------------------------------------------------------------

note() { echo "-- $*"; }

# Ends the test as failed; the scratch folder (screenshots, the game's output)
# is kept for a look.
fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$WORK/game.err" ]]; then
    echo "the game's standard error:" >&2
    sed 's/^/  /' "$WORK/game.err" >&2
  fi
  # The windows on the display at the time, for a look afterwards.
  [[ -n "$XVFB_PID" ]] && xwininfo -root -tree >"$WORK/windows.txt" 2>&1
  [[ -n "$GAME_PID" ]] && xdotool search --pid "$GAME_PID" >"$WORK/game-windows.txt" 2>&1
  KEEP_WORK=1
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit "$SKIP_STATUS"
}

requireTools() {
  local tool
  for tool in Xvfb openbox xdotool wmctrl xwd xwininfo "$CONVERT" "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  [[ -x "$GAME" ]] || fail "no game binary at $GAME"
}

# ---- clean-up: everything started here is ended by its process id ----------

# ZARNOVA_KEEP_SHOTS=1 keeps the scratch folder of a test that passed, too.
KEEP_WORK=${ZARNOVA_KEEP_SHOTS:-0}
stopPid() {
  local pid=$1
  [[ -n "$pid" ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  local _
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

cleanUp() {
  local pid
  stopPid "$GAME_PID"
  for pid in "${EXTRA_PIDS[@]}"; do stopPid "$pid"; done
  stopPid "$WM_PID"
  stopPid "$XVFB_PID"
  wait 2>/dev/null
  if [[ "$KEEP_WORK" == 1 ]]; then
    echo "screenshots and output kept in $WORK" >&2
  else
    rm -rf "$WORK"
  fi
}
trap cleanUp EXIT

# ---- waiting ----------------------------------------------------------------

# waitFor SECONDS WHAT COMMAND...: runs COMMAND (in this shell, so it may set
# variables) every tenth of a second until it succeeds; after SECONDS the test
# fails, naming WHAT.
waitFor() {
  local seconds=$1 what=$2
  shift 2
  within "$seconds" "$@" || fail "gave up after ${seconds}s waiting for $what"
}

# within SECONDS COMMAND...: like waitFor, but false after SECONDS instead of
# failing the test, for a step the test can take again.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# ---- the display ------------------------------------------------------------

# A fresh X display of its own (Xvfb picks a free number) with openbox on it:
# without a window manager full screen and focus do not really happen.
startDisplay() {
  local numberFile="$WORK/display-number"
  Xvfb -displayfd 3 -screen 0 "${DISPLAY_SIZE}x24" -nolisten tcp \
    3>"$numberFile" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  waitFor 20 "Xvfb to start" test -s "$numberFile"
  DISPLAY=":$(head -n 1 "$numberFile")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  waitFor 20 "the display $DISPLAY to answer" displayAnswers
  startWindowManager
  waitFor 20 "openbox to manage the display" windowManagerReady
}

displayAnswers() { xwininfo -root >/dev/null 2>&1; }

# Openbox runs its --startup command once it manages the screen.
startWindowManager() {
  rm -f "$WORK/wm-ready"
  openbox --sm-disable --startup "touch '$WORK/wm-ready'" >>"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
}

# True once openbox is up; starts it again if it gave up on the display.
windowManagerReady() {
  [[ -e "$WORK/wm-ready" ]] && wmctrl -m >/dev/null 2>&1 && return 0
  kill -0 "$WM_PID" 2>/dev/null || startWindowManager
  return 1
}

# ---- the game ---------------------------------------------------------------

copyAssets() {
  [[ -f "$BUILD_DIR/foell.bmp" && -d "$BUILD_DIR/hangok" ]] ||
    fail "no foell.bmp or hangok/ in $BUILD_DIR"
  cp "$BUILD_DIR/foell.bmp" "$RUN_DIR/"
  cp -r "$BUILD_DIR/hangok" "$RUN_DIR/"
}

# startGame [--no-assets]: runs the game in $RUN_DIR (with copies of the build
# folder's foell.bmp and hangok/ unless told otherwise) and waits for its window.
# Sound goes to SDL's silent driver unless SDL_AUDIODRIVER says otherwise.
# SIGINT is set back to its default, as in a terminal (a script's background
# jobs would otherwise ignore it).
startGame() {
  launchGame "$@"
  waitFor 20 "the game's window" findGameWindow
}

# launchGame [--no-assets]: starts the game as startGame does, without waiting
# for its window: for a run that may end before a window can be seen.
launchGame() {
  rm -rf "$RUN_DIR"
  mkdir -p "$RUN_DIR"
  [[ "${1:-}" == "--no-assets" ]] || copyAssets
  launch "$RUN_DIR" env --default-signal=INT SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$GAME" "${GAME_ARGS[@]}"
}

# launch FOLDER COMMAND...: runs COMMAND in FOLDER in the background, with its
# output in game.out and game.err, its process id in GAME_PID and, once it
# ends, its exit status in game.status.
launch() {
  local folder=$1
  shift
  rm -f "$WORK/game.pid" "$WORK/game.status"
  (
    cd "$folder" || exit 1
    "$@" >"$WORK/game.out" 2>"$WORK/game.err" &
    echo $! >"$WORK/game.pid"
    wait $!
    echo $? >"$WORK/game.status"
  ) &
  EXTRA_PIDS+=($!)
  waitFor 10 "the game to start" test -s "$WORK/game.pid"
  GAME_PID=$(cat "$WORK/game.pid")
}

findGameWindow() {
  gameEnded && fail "the game ended (exit status $(cat "$WORK/game.status")) without a window"
  GAME_WID=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
  [[ -n "$GAME_WID" ]]
}

gameEnded() { [[ -s "$WORK/game.status" ]]; }

gameRunning() { ! gameEnded && kill -0 "$GAME_PID" 2>/dev/null; }

# waitGameEnd SECONDS: waits for the game to end; sets GAME_STATUS to its exit
# status.
waitGameEnd() {
  waitFor "$1" "the game to end" gameEnded
  GAME_STATUS=$(cat "$WORK/game.status")
}

# expectCleanEnd SECONDS: the game ends within SECONDS with exit status 0.
expectCleanEnd() {
  waitGameEnd "$1"
  [[ "$GAME_STATUS" == 0 ]] || fail "the game ended with exit status $GAME_STATUS"
}

# Gives the game window the keyboard.
focusGame() { focusWindow "$GAME_WID"; }

# focusWindow WID: activates the window and waits until it has the keyboard.
focusWindow() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  waitFor 10 "window $1 to get the keyboard" windowHasFocus "$1"
}

windowHasFocus() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# openOtherWindow: a second window (xmessage) in the top-left corner, its id
# in OTHER_WID, ended with the test. The window manager may give it the
# keyboard; callers that need that wait for windowHasFocus "$OTHER_WID".
findOtherWindow() {
  OTHER_WID=$(xdotool search --onlyvisible --classname '^xmessage$' 2>/dev/null | head -n 1)
  [[ -n "$OTHER_WID" ]]
}
openOtherWindow() {
  xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
  EXTRA_PIDS+=($!)
  waitFor 10 "a second window" findOtherWindow
}

# ---- keys: held long enough for a game that polls its keys -----------------

# hold KEY [SECONDS]
hold() {
  xdotool keydown "$1"
  sleep "${2:-$KEY_HOLD_SECONDS}"
  xdotool keyup "$1"
}

# chord MODIFIER KEY [SECONDS]: KEY pressed while MODIFIER is held, e.g.
# chord alt Return.
chord() {
  xdotool keydown "$1"
  xdotool keydown "$2"
  sleep "${3:-$KEY_HOLD_SECONDS}"
  xdotool keyup "$2"
  xdotool keyup "$1"
}

# ---- window geometry --------------------------------------------------------

# Sets WIN_X, WIN_Y, WIN_WIDTH, WIN_HEIGHT from the game window.
readGeometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$GAME_WID")"
  WIN_X=$X WIN_Y=$Y WIN_WIDTH=$WIDTH WIN_HEIGHT=$HEIGHT
}

# windowSizeIs WIDTH HEIGHT
windowSizeIs() {
  readGeometry
  [[ "$WIN_WIDTH" == "$1" && "$WIN_HEIGHT" == "$2" ]]
}

# ---- what the window manager and the X server say of the window -------------

# True when the window manager holds the game window full screen
# (_NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE).
wmSaysFullScreen() {
  xprop -id "$GAME_WID" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_FULLSCREEN'
}

# fillsScreen: the window manager holds the window full screen and the X
# server has it over the whole screen.
fillsScreen() {
  local screen=${DISPLAY_SIZE%x*} rows=${DISPLAY_SIZE#*x}
  wmSaysFullScreen && readGeometry && [[ $WIN_X == 0 && $WIN_Y == 0 &&
    $WIN_WIDTH == "$screen" && $WIN_HEIGHT == "$rows" ]]
}

# windowedAt WIDTH HEIGHT: the window manager holds the window as a window
# (not full screen) and the X server has it at that size.
windowedAt() { ! wmSaysFullScreen && windowSizeIs "$1" "$2"; }

# waitSettled SECONDS WHAT COMMAND...: like waitFor, until COMMAND has held on
# every look for SETTLE_SECONDS on end. Right after a switch to or from full
# screen the window manager, the game and (under Wine) Wine's own driver may
# still move the window: the state counts once they have all stopped.
readonly SETTLE_SECONDS=1
SETTLED_SINCE=""
waitSettled() {
  local seconds=$1 what=$2
  shift 2
  SETTLED_SINCE=""
  waitFor "$seconds" "$what" heldSince "$@"
}
heldSince() {
  if ! "$@"; then
    SETTLED_SINCE=""
    return 1
  fi
  local now=${EPOCHREALTIME/./}
  [[ -n $SETTLED_SINCE ]] || SETTLED_SINCE=$now
  ((now - SETTLED_SINCE >= SETTLE_SECONDS * 1000000))
}

# ---- screenshots and pixels -------------------------------------------------

# shot: takes a PNG of the inside of the game window and sets SHOT to its path;
# false when there is no picture (shots.log keeps xwd's and convert's words).
shot() {
  SHOT_COUNT=$((SHOT_COUNT + 1))
  SHOT="$WORK/shot-$SHOT_COUNT.png"
  xwd -silent -id "$GAME_WID" 2>>"$WORK/shots.log" | "$CONVERT" xwd:- "$SHOT" 2>>"$WORK/shots.log"
  [[ -s "$SHOT" ]]
}

# pixel FILE X Y: prints "R,G,B" of one pixel, each 0..255.
pixel() {
  local at="p{$2,$3}"
  "$CONVERT" "$1" -format \
    "%[fx:int(255*$at.r+0.5)],%[fx:int(255*$at.g+0.5)],%[fx:int(255*$at.b+0.5)]" info:
}

# countColor FILE X Y WIDTH HEIGHT RRGGBB: how many pixels of the rectangle are
# exactly that colour.
countColor() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -format %c histogram:info:- |
    awk -v hex="#$6" 'toupper($0) ~ hex "( |$)" { sum += $1 } END { print sum + 0 }'
}

# colorBox FILE X Y WIDTH HEIGHT RRGGBB: prints "LEFT TOP WIDTH HEIGHT" of the
# smallest box around the pixels of that colour inside the rectangle (LEFT and
# TOP counted from the rectangle's corner), or nothing when there are none.
colorBox() {
  [[ $(countColor "$@") -gt 0 ]] || return 0
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque "#$6" \
    -format '%@' info: | sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\3 \4 \1 \2/'
}

# sameRegion FILE1 FILE2 X Y WIDTH HEIGHT: true when the rectangle is the same
# in both pictures.
sameRegion() {
  local differing
  differing=$("$CONVERT" "$1" "$2" -crop "${5}x${6}+${3}+${4}" +repage -compose difference \
    -composite -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:)
  [[ "$differing" == 0 ]]
}

# countNear FILE X Y WIDTH HEIGHT RRGGBB: how many pixels of the rectangle are
# close to that colour (for pictures scaled with smoothing).
countNear() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off -fuzz 25% \
    -fill black +opaque "#$6" -fill white -opaque "#$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# differingPixels FILE X1 Y1 X2 Y2 WIDTH HEIGHT: how many pixels differ between
# the rectangle at (X1, Y1) and the one at (X2, Y2) of the same picture.
differingPixels() {
  local size="${6}x${7}"
  "$CONVERT" "$1" \( -clone 0 -crop "$size+$2+$3" +repage \) \
    \( -clone 0 -crop "$size+$4+$5" +repage \) -delete 0 \
    -compose difference -composite -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:
}

# shotHas COUNT X Y WIDTH HEIGHT RRGGBB: takes a screenshot and is true when
# the rectangle holds at least COUNT pixels of that colour (for waitFor).
shotHas() {
  local count=$1
  shift
  shot && (($(countColor "$SHOT" "$@") >= count))
}

# shotHasNear COUNT X Y WIDTH HEIGHT RRGGBB: like shotHas, for colours
# softened by smooth scaling.
shotHasNear() {
  local count=$1
  shift
  shot && (($(countNear "$SHOT" "$@") >= count))
}

# shotLacks X Y WIDTH HEIGHT RRGGBB: takes a screenshot and is true when the
# rectangle holds no pixel of that colour.
shotLacks() {
  shot && (($(countColor "$SHOT" "$@") == 0))
}

# ---- places and colours of the game's 640 x 480 screen -----------------------

readonly WHITE=FFFFFF BLACK=000000 GREEN=00FF00 RED=FF0000 BLUE=0000FF YELLOW=FFFF00
readonly CELL=8                        # the font's character cell
readonly TITLE_X=268 TITLE_Y=5         # line 1 of the title, 13 characters
readonly TITLE_TEXT=(268 5 104 8)
readonly TITLE_MIN_PIXELS=40           # far more than a flying title dot or two
readonly DIGIT_BOX=(312 240 16 16)     # the countdown digit
readonly CANNON_START=(320 420 32 32)  # the cannon at the start of a game
readonly CANNON_BAND=(0 420 640 32)    # the row the cannon moves along
readonly STATUS_TEXT=(2 470 160 8)     # lives and level, yellow while shields stand
readonly STATUS_MIN_PIXELS=40          # more than the yellow stars could ever cover

titleShown() { shotHas "$TITLE_MIN_PIXELS" "${TITLE_TEXT[@]}" "$WHITE"; }

# The pause line: 8-pixel characters centred on row 236, on a black band 4
# pixels wider all round. The Hungarian line is 26 characters from column
# 216, the English one 21 from column 236.
readonly PAUSE_LINE_BOX=(200 236 240 8)
readonly PAUSE_LINE_MIN_PIXELS=150 # the line has far more white than stray stars
readonly PAUSE_BAND_TOP=(236 232 168 4)

# paused: the pause line is over the frame.
paused() {
  shot || return 1
  (($(countColor "$SHOT" "${PAUSE_LINE_BOX[@]}" "$WHITE") >= PAUSE_LINE_MIN_PIXELS)) &&
    (($(countColor "$SHOT" "${PAUSE_BAND_TOP[@]}" "$BLACK") == 168 * 4))
}

# Line 1 reads "-= ZELMIRA =-" in Hungarian and "-= ZARNOVA =-" in English:
# only in English are its 5th and 10th characters alike (both "A").
titleIsEnglish() {
  local fifth=$((TITLE_X + 4 * CELL)) tenth=$((TITLE_X + 9 * CELL))
  shot || return 1
  (($(countColor "$SHOT" "$fifth" "$TITLE_Y" "$CELL" "$CELL" "$WHITE") > 0)) &&
    (($(differingPixels "$SHOT" "$fifth" "$TITLE_Y" "$tenth" "$TITLE_Y" "$CELL" "$CELL") == 0))
}

titleIsHungarian() { titleShown && ! titleIsEnglish; }

playing() { shotHas "$STATUS_MIN_PIXELS" "${STATUS_TEXT[@]}" "$YELLOW"; }

# From the title: Enter, the countdown, and on into play.
startPlaying() {
  hold Return
  waitFor 10 "the countdown's blue 3" shotHas 1 "${DIGIT_BOX[@]}" "$BLUE"
  waitFor 20 "play to begin (the status line)" playing
}

# A few seconds of standing still under the bombs can end a game: a step that
# finds the title again starts a new one first. The language and the volume
# stay as they were from one game to the next.
ensurePlaying() {
  titleShown && startPlaying
  return 0
}

# cannonLeft FILE: prints the leftmost column of green in the cannon's row;
# false (printing nothing) while there is no cannon, as after a bomb hit it.
cannonLeft() {
  local box
  box=$(colorBox "$1" "${CANNON_BAND[@]}" "$GREEN")
  [[ -n "$box" ]] && echo "${box%% *}"
}

# readCannon: takes a screenshot and sets CANNON_X to the cannon's leftmost
# green column; false while there is no cannon.
readCannon() {
  shot || return 1
  CANNON_X=$(cannonLeft "$SHOT")
}

cannonRightOf() { readCannon && ((CANNON_X > $1)); }
cannonLeftOf() { readCannon && ((CANNON_X < $1)); }

escapeUntilEnded() {
  gameEnded && return 0
  hold Escape
  sleep 0.5
  gameEnded
}

# quitGame: Esc until the game ends (from play Esc leads back to the title,
# where it ends the game), which must be with exit status 0.
quitGame() {
  focusGame
  waitFor 10 "the game to end after Esc" escapeUntilEnded
  expectCleanEnd 1
}

# ---- game pads, through zarnova-pad-driver (the game with virtual pads) ----

# usePads: the game binary is zarnova-pad-driver; its commands go through a
# file that pad appends to.
usePads() {
  PAD_COMMANDS="$WORK/pad-commands"
  : >"$PAD_COMMANDS"
  GAME_ARGS=("$PAD_COMMANDS")
}

# pad COMMAND...: one command for the driver, e.g. pad press 1 start.
pad() { echo "$*" >>"$PAD_COMMANDS"; }

# padHold N BUTTON [SECONDS]: a button of pad N held, like hold for a key.
padHold() {
  pad press "$1" "$2"
  sleep "${3:-$KEY_HOLD_SECONDS}"
  pad release "$1" "$2"
}

# padSaid LINE [COUNT]: the driver has printed that line at least COUNT times.
padSaid() { (($(grep -cx "$1" "$WORK/game.out") >= ${2:-1})); }

# From the title: Start on pad N, the countdown, and on into play.
padStartPlaying() {
  padHold "$1" start
  waitFor 10 "the countdown's blue 3" shotHas 1 "${DIGIT_BOX[@]}" "$BLUE"
  waitFor 20 "play to begin (the status line)" playing
}

# Like ensurePlaying, with Start on pad N.
padEnsurePlaying() {
  titleShown && padStartPlaying "$1"
  return 0
}
