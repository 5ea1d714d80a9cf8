#!/usr/bin/env bash
# Keys on RetroArch's window reach the game: Enter starts a game, the held
# arrows move the cannon and a held fire key fires, through RetroArch's own
# keyboard binds to the RetroPad (Enter is Start, the arrows the D-pad, Z the
# south button). The game the core played is then replayed headless and
# reaches the same hashes.
source "$(dirname "$0")/lib.sh"
ra_display
ra_setup 'video_driver = "gl"' 'input_driver = "x"' 'video_fullscreen = "false"'
log=$RA/log
ra_start "$log" --max-frames=1300
ra_wait_for_pass "$log" 20
ra_focus
ra_hold Return 0.3
# The countdown takes 404 passes, a little over four seconds.
sleep 5
ra_hold Left 1
ra_hold z 1
ra_hold Right 1
wait "$RA_PID" || fail "RetroArch ended with status $? (see $log)"
# Each pass's line: its input, then the state, the cannon and the shots after it.
sed -nE 's/.*zarnova: pass [0-9]+ input ([0-9a-f]+) hash [0-9a-f]+ state ([0-9]) cannon ([0-9-]+) shots ([0-9]+).*/\1 \2 \3 \4/p' \
  "$log" >"$RA/passes"
python3 - "$RA/passes" <<'PY' || fail "the keys did not play"
import sys
started = left = right = fired = False
before, last_x = None, None
for line in open(sys.argv[1]):
    text, state, x, shots = line.split()
    keys, state, x, shots = int(text, 16), int(state), float(x), int(shots)
    started |= bool(keys & 0x10) and before == 3 and state == 1
    left |= state == 2 and bool(keys & 0x100) and last_x is not None and x < last_x
    right |= state == 2 and bool(keys & 0x200) and last_x is not None and x > last_x
    fired |= state == 2 and shots > 0
    before, last_x = state, x
for seen, what in ((started, "no game started by Enter"), (left, "no move left"),
                   (right, "no move right"), (fired, "no shot fired")):
    if not seen:
        print(what)
sys.exit(0 if started and left and right and fired else 1)
PY
ra_verify "$log"
ra_private
echo "retroarch.keys: Enter started a game, the cannon moved both ways and fired"
