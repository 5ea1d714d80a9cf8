#!/usr/bin/env bash
# Netplay on the loopback: a host and a client of RetroArch, each starting
# the core with no content, so each draws its own seed. The client takes the
# host's state as it joins, and from then on both run the same game: every
# pass both logged (each pass's last run, after netplay's rollbacks) has the
# same state hash in both, where before the join they differed.
source "$(dirname "$0")/lib.sh"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
ra_setup 'netplay_nat_traversal = "false"' 'netplay_use_mitm_server = "false"' \
  'netplay_check_frames = "30"' 'netplay_public_announce = "false"'
ra_start "$RA/host.log" --max-frames=1400 -H --port="$port"
host=$RA_PID
ra_wait_for_pass "$RA/host.log" 30
ra_start "$RA/client.log" --max-frames=1100 -C 127.0.0.1 --port="$port"
client=$RA_PID
wait "$client" || fail "the client ended with status $? (see $RA/client.log)"
wait "$host" || fail "the host ended with status $? (see $RA/host.log)"
grep -qi "connected\|joined" "$RA/client.log" || fail "the client never joined (see $RA/client.log)"
python3 - "$RA/host.log" "$RA/client.log" <<'PY' || fail "host and client played different games"
import re, sys
def last_runs(path):
    runs = {}
    for m in re.finditer(r"zarnova: pass (\d+) input [0-9a-f]+ hash ([0-9a-f]+)", open(path).read()):
        runs[int(m.group(1))] = m.group(2)
    return runs
host, client = last_runs(sys.argv[1]), last_runs(sys.argv[2])
# The client's first passes ran on its own seed, before it took the host's state.
same = [p for p in client if p in host and client[p] == host[p]]
joined = min(same, default=0)
both = [p for p in client if p in host and p >= joined]
differ = [p for p in both if client[p] != host[p]]
before = [p for p in client if p < joined]
print("the client joined at pass", joined, "after", len(before), "passes of its own;",
      len(both), "passes both played,", len(differ), "differing")
sys.exit(0 if joined > 1 and len(both) > 500 and not differ else 1)
PY
ra_private
echo "retroarch.netplay: host and client played the same passes to the same hashes"
