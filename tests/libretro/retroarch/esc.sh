#!/usr/bin/env bash
# Esc on the title ends the game as on the desktop: the core asks RetroArch
# to shut down, and RetroArch closes with status 0 long before its last
# frame. RetroArch's own quit key is unbound here, so that the Esc is the
# game's.
source "$(dirname "$0")/lib.sh"
ra_display
ra_setup 'video_driver = "gl"' 'input_driver = "x"' 'input_exit_emulator = "nul"'
log=$RA/log
ra_start "$log" --max-frames=6000
ra_wait_for_pass "$log" 50
ra_focus
ra_hold Escape 0.3
for ((i = 0; i < 100; i++)); do
  kill -0 "$RA_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$RA_PID" 2>/dev/null && fail "RetroArch is still running after Esc on the title"
wait "$RA_PID" || fail "RetroArch ended with status $? (see $log)"
grep -q "zarnova: pass [0-9]* input 0[89a-f]01 .* state 0 " "$log" || fail "no pass ended the game on Esc"
ra_private
echo "retroarch.esc: Esc on the title closed RetroArch with status 0"
