#!/usr/bin/env bash
# Rewind and run-ahead on together: RetroArch saves a state every frame for
# rewind, and for run-ahead runs two frames ahead and loads the state back
# every frame. A golden demo given as content is rewound for a while halfway
# (RetroArch's rewind key, R, held on its window) and played on to its end: its verdict is still that every hash matches, and the game the
# core logged (each pass's last run) replays headless to the same hashes.
source "$(dirname "$0")/lib.sh"
ra_display
ra_setup 'video_driver = "gl"' 'input_driver = "x"' \
  'rewind_enable = "true"' 'rewind_granularity = "1"' 'rewind_buffer_size = "64"' \
  'run_ahead_enabled = "true"' 'run_ahead_frames = "2"' 'run_ahead_secondary_instance = "false"' \
  'run_ahead_hide_warnings = "true"'
log=$RA/log
demo=$SOURCE/tests/golden/boss.zdm
passes=$(ra_demo_passes "$demo")
ra_start "$log" --max-frames=$((passes + 400)) "$demo"
ra_wait_for_pass "$log" 1200 60
ra_focus
ra_hold r 1
wait "$RA_PID" || fail "RetroArch ended with status $? (see $log)"
grep -q "Rewind unavailable\|does not support save states" "$log" && fail "RetroArch refused rewind"
python3 - "$log" <<'PY' || fail "no run-ahead or no rewind was seen"
import re, sys
passes = [int(m.group(1)) for m in re.finditer(r"zarnova: pass (\d+) ", open(sys.argv[1]).read())]
# Run-ahead steps back a pass every frame (it loads the state of the frame
# before the two it ran ahead), never further than two behind the furthest
# pass run; a rewind goes back a pass a frame, as far as it is held.
steps = sum(1 for a, b in zip(passes, passes[1:]) if b < a)
furthest, depth = 0, 0
for p in passes:
    furthest = max(furthest, p)
    depth = max(depth, furthest - p)
print("steps back:", steps, "; the furthest behind:", depth, "passes")
sys.exit(0 if steps > len(passes) // 4 and depth > 10 else 1)
PY
grep -q "zarnova: demo verified: every hash matches: $passes passes" "$log" ||
  fail "the demo's verdict is not 'every hash matches' (see $log)"
ra_private
echo "retroarch.rewind_runahead: rewound with run-ahead on; every hash still matches"
