#!/usr/bin/env bash
# The libretro core built for Windows, loaded under Wine by the test frontend
# built for Windows (zarnova-libretro-play.exe), plays every golden demo to
# the hashes it was recorded with, and says of each, line for line, what the
# Linux frontend says of the Linux core: what verify says (the passes and the
# final hash) and the size and hash of the state saved at every 500th pass,
# so that a state saved by the DLL is the very state the Linux core saves
# there (and loads).
#
#   libretro.sh PLAY.exe CORE.dll GOLDEN-FOLDER [LINUX-PLAY LINUX-CORE.so [LINUX-ZARNOVA-DEMO]]
#
# Without the Linux programs the lines are checked against the demo files'
# own hashes only.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
playExe=${1:?"zarnova-libretro-play.exe is the first argument"}
dll=${2:?"the core's DLL is the second argument"}
golden=${3:?"the folder of golden demos is the third argument"}
linuxPlay=${4:-}
linuxCore=${5:-}
linuxDemo=${6:-}
readonly STATE_EVERY=500
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-windows-libretro.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cd "$golden" || exit 1
demos=(*.zdm)
[[ -f "${demos[0]}" ]] || {
  echo "FAIL: no demos in $golden" >&2
  exit 1
}
[[ -x "$linuxPlay" && -f "$linuxCore" ]] || {
  linuxPlay=""
  echo "-- no Linux frontend and core to compare with: the stored hashes only"
}
[[ -n "$linuxDemo" && -x "$linuxDemo" ]] || linuxDemo=""
# The DLL by its Windows name (Wine's drive Z: is the root).
windowsDll="Z:${dll//\//\\}"
# Two demos at a time, each in a Wine process of its own.
# shellcheck disable=SC2016  # the script is sh's own, with its arguments
printf '%s\0' "${demos[@]}" | xargs -0 -P 2 -I {} sh -c \
  '"$1" "$2" "$3" "$4" "$5" >"$6/$5.out" 2>&1; echo $? >"$6/$5.status"' \
  sh "$here/wine.sh" "$playExe" "$windowsDll" "$STATE_EVERY" {} "$work"
for demo in "${demos[@]}"; do
  # The console's line ends are CRLF on Windows.
  windows=$(tr -d '\r' <"$work/$demo.out")
  status=$(cat "$work/$demo.status")
  echo "-- windows: $windows"
  ((status == 0)) || fail "$demo: the frontend exited with $status"
  first=$(head -n 1 <<<"$windows")
  [[ "$first" == "$demo: every hash matches: "*" passes, final hash "* ]] ||
    fail "$demo: not every hash matched through the DLL"
  grep -q "^  state at pass $STATE_EVERY: " <<<"$windows" || fail "$demo: no state saved"
  if [[ -n "$linuxPlay" ]]; then
    linux=$("$linuxPlay" "$linuxCore" "$STATE_EVERY" "$demo" 2>&1)
    [[ "$windows" == "$linux" ]] || fail "$demo: the Linux core says
$linux"
  fi
  if [[ -n "$linuxDemo" ]]; then
    verify=$("$linuxDemo" verify "$demo" 2>&1)
    [[ "$first" == "$verify" ]] || fail "$demo: the Linux zarnova-demo verify says '$verify'"
  fi
done
((failures == 0)) || exit 1
echo "-- ${#demos[@]} golden demos play alike through the DLL under Wine and the Linux core"
