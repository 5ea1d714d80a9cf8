#!/usr/bin/env bash
# Save states through RetroArch's network commands (UDP on the loopback): a
# golden demo given as content is saved at one pass and loaded back many
# passes later; it then plays on from the saved pass to its end, and its
# verdict is still that every hash matches.
source "$(dirname "$0")/lib.sh"
port=$(ra_port)
ra_setup 'network_cmd_enable = "true"' "network_cmd_port = \"$port\"" \
  'audio_sync = "false"' 'vrr_runloop_enable = "false"' 'video_vsync = "false"' \
  'fastforward_ratio = "4.0"'
log=$RA/log
demo=$SOURCE/tests/golden/wave.zdm
passes=$(ra_demo_passes "$demo")
ra_start "$log" --max-frames=$((passes + 900)) "$demo"
ra_wait_for_pass "$log" 300
ra_send "$port" SAVE_STATE
ra_wait_for_pass "$log" 1000
ra_send "$port" LOAD_STATE
wait "$RA_PID" || fail "RetroArch ended with status $? (see $log)"
ls "$RA"/states/*.state* >/dev/null 2>&1 || fail "no state file in $RA/states"
# The pass numbers go back once, to where the state was saved.
python3 - "$log" <<'PY' || fail "the state was not loaded back"
import re, sys
passes = [int(m.group(1)) for m in re.finditer(r"zarnova: pass (\d+) ", open(sys.argv[1]).read())]
back = [(a, b) for a, b in zip(passes, passes[1:]) if b < a]
print("jumps back:", back)
sys.exit(0 if len(back) == 1 and 300 < back[0][1] < 400 and back[0][0] > 1000 else 1)
PY
grep -q "zarnova: demo verified: every hash matches: $passes passes" "$log" ||
  fail "the demo's verdict is not 'every hash matches' (see $log)"
ra_private
echo "retroarch.states: saved and loaded through the network commands; the demo still verifies"
