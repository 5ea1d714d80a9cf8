#!/usr/bin/env bash
# A whole short game in a real window: the title in Hungarian and, after L, in
# English; Enter and the countdown 3, 2, 1; the cannon moved in play; Q back to
# the title; Esc ends the game with exit status 0.
source "$(dirname "$0")/lib.sh" "$@"
requireTools
startDisplay
startGame
focusGame

note "the window is titled zarnova and 640 x 480"
title=$(xdotool getwindowname "$GAME_WID")
[[ "$title" == zarnova ]] || fail "the window is titled '$title'"
windowSizeIs 640 480 || fail "the window is ${WIN_WIDTH} x ${WIN_HEIGHT}"

note "the title starts in Hungarian, white at (268, 5)"
waitFor 10 "the white title line" titleShown
titleIsHungarian || fail "line 1 of the title is not the Hungarian one ($SHOT)"

note "L switches the title to English"
hold l 0.1
waitFor 5 "the English title after L" titleIsEnglish

note "Enter starts the countdown: a blue 3 over the green cannon"
hold Return
waitFor 10 "the countdown's blue 3" shotHas 1 "${DIGIT_BOX[@]}" "$BLUE"
(($(countColor "$SHOT" "${CANNON_START[@]}" "$GREEN") > 0)) ||
  fail "no green cannon at (320..351, 420..451) during the countdown ($SHOT)"
waitFor 5 "the countdown's green 2" shotHas 1 "${DIGIT_BOX[@]}" "$GREEN"
waitFor 5 "the countdown's red 1" shotHas 1 "${DIGIT_BOX[@]}" "$RED"
waitFor 10 "play to begin (the status line)" playing

note "holding Right moves the cannon right, keypad 4 moves it back left"
waitFor 10 "the cannon" readCannon
startX=$CANNON_X
focusGame
xdotool keydown Right
waitFor 5 "the cannon to move right of $startX" cannonRightOf $((startX + 40))
xdotool keyup Right
waitFor 10 "the cannon" readCannon
rightX=$CANNON_X
xdotool keydown KP_Left
waitFor 5 "the cannon to move back left of $rightX" cannonLeftOf $((rightX - 40))
xdotool keyup KP_Left

note "Q returns to the title"
hold q
waitFor 10 "the title after Q" titleShown
(($(countColor "$SHOT" "${CANNON_BAND[@]}" "$GREEN") == 0)) ||
  fail "the cannon is still drawn on the title ($SHOT)"

note "Esc on the title ends the game with exit status 0"
hold Escape
expectCleanEnd 10
note "passed"
