#!/usr/bin/env bash
# The Windows programs take files by any name and of any size, as the Linux
# ones do:
# - a demo and a folder named in letters that no ANSI code page holds
#   together (ő, ű) are read, checked, rewritten in place and replayed, each
#   to the line the Linux programs print;
# - demos of 4 GiB and 241 bytes and of 10 GB (sparse files, no room taken)
#   are refused from their sizes, named whole, before any of them is read.
#
#   files.sh ZARNOVA-DEMO.EXE ZARNOVA-SIM.EXE GOLDEN-FOLDER ASSET-FOLDER [LINUX-ZARNOVA-DEMO]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demoExe=${1:?"zarnova-demo.exe is the first argument"}
simExe=${2:?"zarnova-sim.exe is the second argument"}
golden=${3:?"the folder of golden demos is the third argument"}
assets=${4:?"the folder with foell.bmp and hangok is the fourth argument"}
linuxDemo=${5:-}
[[ -n "$linuxDemo" && ! -x "$linuxDemo" ]] && linuxDemo=""
# The checks run in folders of their own: every name given is made whole.
demoExe=$(readlink -f "$demoExe") simExe=$(readlink -f "$simExe") golden=$(readlink -f "$golden")
assets=$(readlink -f "$assets")
[[ -z "$linuxDemo" ]] || linuxDemo=$(readlink -f "$linuxDemo")
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-windows-files.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# says LINE COMMAND...: the Windows program's standard output and error, line
# ends made Unix ones, are LINE.
says() {
  local wanted=$1 got
  shift
  got=$("$here/wine.sh" "$@" 2>&1 | tr -d '\r')
  [[ "$got" == "$wanted" ]] || fail "$* said '$got', not '$wanted'"
}

# linuxSays LINE COMMAND...: so does the Linux zarnova-demo, when there is one.
linuxSays() {
  local wanted=$1 got
  shift
  [[ -n "$linuxDemo" ]] || return 0
  got=$("$linuxDemo" "$@" 2>&1)
  [[ "$got" == "$wanted" ]] || fail "Linux zarnova-demo $* said '$got', not '$wanted'"
}

folder=$work/próba-ű
demo=wave-ő.zdm
mkdir -p "$folder"
cp "$golden/wave.zdm" "$folder/$demo"
cp -r "$assets/foell.bmp" "$assets/hangok" "$folder/"
# What the golden demo's line says under its own name.
checked=$(cd "$golden" && "$here/wine.sh" "$demoExe" verify wave.zdm 2>&1 | tr -d '\r')
[[ "$checked" =~ ": every hash matches: "[0-9]+" passes, final hash "([0-9a-f]{16})$ ]] ||
  fail "verify wave.zdm said '$checked'"
matches=${checked#wave.zdm}
hash=${BASH_REMATCH[1]}
# The demo tool writes names with bytes outside ASCII escaped, on either system.
shown=wave-\\xC5\\x91.zdm
shownFolder=pr\\xC3\\xB3ba-\\xC5\\xB1

echo "-- a demo named $demo in a folder named ${folder##*/}"
# Each check runs in the folder it names (no subshell: a failure must count).
cd "$folder" || exit 1
line="$shown$matches"
says "$line" "$demoExe" verify "$demo"
linuxSays "$line" verify "$demo"
says "$shown: hashes taken anew, final hash $hash" "$demoExe" rehash "$demo"
says "$line" "$demoExe" verify "$demo"
if [[ -n "$linuxDemo" ]]; then
  cp "$golden/wave.zdm" "$work/linux.zdm"
  "$linuxDemo" rehash "$work/linux.zdm" >/dev/null
  cmp -s "$demo" "$work/linux.zdm" || fail "rehash wrote $demo unlike the Linux zarnova-demo"
fi
# The simulator replays it from its folder and dumps into a file of such a name.
"$here/wine.sh" "$simExe" --demo "$demo" --dump "dump-ű.jsonl" >/dev/null 2>&1 ||
  fail "zarnova-sim --demo $demo --dump dump-ű.jsonl failed"
[[ $(tail -n 1 "dump-ű.jsonl" 2>/dev/null) == *"\"hash\":\"$hash\""* ]] ||
  fail "the replay dumped into dump-ű.jsonl does not end on hash $hash"
cd "$work" || exit 1
line="$shownFolder/$shown$matches"
says "$line" "$demoExe" verify "${folder##*/}/$demo"

echo "-- demos too large, refused from their sizes"
for size in $((4 * 1024 * 1024 * 1024 + 241)) 10000000000; do
  truncate -s "$size" "$work/big.zdm"
  line="zarnova-demo: big.zdm: larger than any demo ($size bytes)"
  says "$line" "$demoExe" verify big.zdm
  linuxSays "$line" verify big.zdm
done
((failures == 0)) || exit 1
echo "-- names and sizes taken whole"
