#!/usr/bin/env bash
# Full screen and window sizes: Alt+Enter fills the 1280 x 1024 screen with the
# picture doubled (sharp, centred, black bars above and below) and brings the
# 640 x 480 window back to its place; a long Alt+Enter switches only once; a
# resized window keeps the picture's shape, and a small one shows all of it.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
startDisplay
startGame
focusGame
waitFor 10 "the title" titleShown
readGeometry
windowedX=$WIN_X windowedY=$WIN_Y

# A game started with Enter: the cannon, still from the countdown on, is the
# landmark from here on. (The Enter of Alt+Enter starts no game.)
hold Return
waitFor 10 "the countdown's blue 3" shotHas 1 "${DIGIT_BOX[@]}" "$BLUE"
note "Alt+Enter: full screen, the picture doubled and centred between black bars"
chord alt Return
waitSettled 10 "the window to fill the screen" fillsScreen
readonly BAR=32 # (1024 - 2 * 480) / 2
waitFor 10 "the cannon at twice its size" \
  shotHas 64 $((2 * 320)) $((BAR + 2 * 420)) 64 64 "$GREEN"
doubled=$SHOT
(($(countColor "$doubled" 0 0 1280 "$BAR" "$BLACK") == 1280 * BAR)) ||
  fail "the bar above the picture is not all black ($doubled)"
(($(countColor "$doubled" 0 $((1024 - BAR)) 1280 "$BAR" "$BLACK") == 1280 * BAR)) ||
  fail "the bar below the picture is not all black ($doubled)"
(($(countColor "$doubled" $((2 * 320)) $((BAR + 2 * 420)) 64 64 "$GREEN") > 0)) ||
  fail "no cannon at twice its place ($doubled)"
# Every screen pixel is a sharp 2 x 2 square: halving and doubling the picture
# again changes nothing.
blurred=$("$CONVERT" "$doubled" -crop "1280x960+0+$BAR" +repage \
  \( +clone -sample 50% -sample 200% \) -compose difference -composite -threshold 0 \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
((blurred == 0)) || fail "$blurred pixels of the doubled picture are not whole 2 x 2 squares"

note "Alt+Enter again: back to 640 x 480 at the same place"
focusGame
chord alt Return
waitSettled 10 "the window to come back to 640 x 480" windowedAt 640 480
backInPlace() {
  readGeometry
  [[ $WIN_X == "$windowedX" && $WIN_Y == "$windowedY" ]]
}
waitFor 5 "the window to come back to ($windowedX, $windowedY)" backInPlace
waitFor 10 "the cannon at its own size" shotHas 1 "${CANNON_START[@]}" "$GREEN"

note "Alt+Enter held long, through key repeats, switches once"
readonly REPEAT_SAMPLES=15 # tenths of a second: the key repeat starts after about 0.66 s
focusGame
xdotool keydown alt keydown Return
waitSettled 10 "the window to fill the screen" fillsScreen
for _ in $(seq "$REPEAT_SAMPLES"); do
  sleep 0.1
  if ! fillsScreen; then
    xdotool keyup Return keyup alt
    fail "a held Alt+Enter switched again (${WIN_WIDTH} x ${WIN_HEIGHT})"
  fi
done
xdotool keyup Return keyup alt
fillsScreen || fail "a held Alt+Enter switched again (${WIN_WIDTH} x ${WIN_HEIGHT})"
chord alt Return
waitSettled 10 "the window to come back to 640 x 480" windowedAt 640 480

# Under Wine a switch to full screen can be undone just after it: the window
# manager's news of the window's old size, sent before it heard of the switch,
# reaches Wine after Wine's own request, and Wine takes it as the window's
# size. The game notices the window settled at a size other than the screen's
# and asks for full screen once more. The news is sent here on purpose.
if [[ -n ${ZARNOVA_WINE_PROGRAM:-} ]]; then
  note "full screen undone by the window manager's late news of 640 x 480: asked for again"
  focusGame
  chord alt Return
  waitFor 10 "the window to fill the screen" fillsScreen
  python3 "$(dirname "$0")/../windows/configure_notify.py" "$GAME_WID" 0 0 640 480 ||
    fail "cannot send the window its old size"
  waitFor 5 "Wine to take the old size" windowSizeIs 640 480
  waitSettled 10 "the game to fill the screen again" fillsScreen
  chord alt Return
  waitSettled 10 "the window to come back to 640 x 480" windowedAt 640 480
fi

# sizedPicture WIDTH HEIGHT TOP: the window at that size shows the picture
# scaled to WIDTH, starting TOP rows down, with black bars above and below.
sizedPicture() {
  local width=$1 height=$2 top=$3
  local pictureHeight=$((width * 3 / 4))
  local bottom=$((height - top - pictureHeight))
  local scaledX=$((320 * width / 640)) scaledY=$((top + 420 * width / 640))
  local scaledSize=$((32 * width / 640))
  shot || return 1
  (($(countNear "$SHOT" "$scaledX" "$scaledY" "$scaledSize" "$scaledSize" "$GREEN") > 0)) ||
    return 1
  ((top == 0 && bottom == 0)) && return 0
  (($(countColor "$SHOT" 0 0 "$width" "$top" "$BLACK") == width * top)) &&
    (($(countColor "$SHOT" 0 $((top + pictureHeight)) "$width" "$bottom" "$BLACK") == width * bottom))
}

note "a taller window: the picture keeps its shape between black bars"
xdotool windowsize "$GAME_WID" 800 700
waitFor 10 "the window to become 800 x 700" windowSizeIs 800 700
waitFor 10 "the picture 800 x 600 between 50-row bars" sizedPicture 800 700 50

note "a window smaller than 640 x 480 shows the whole picture, smaller"
xdotool windowsize "$GAME_WID" 320 240
waitFor 10 "the window to become 320 x 240" windowSizeIs 320 240
waitFor 10 "the cannon at half its place" sizedPicture 320 240 0
# The picture's last rows are in the window too: the status line of play.
waitFor 20 "the status line at half size" shotHasNear 20 0 233 80 6 "$YELLOW"

quitGame
note "passed"
