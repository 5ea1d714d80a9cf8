#!/usr/bin/env bash
# Every golden demo replays under Windows to the hashes it was recorded with
# on Linux: `zarnova-demo.exe verify` exits 0 on each and prints, line for
# line, what the Linux zarnova-demo prints (the passes and the final hash).
#
#   golden.sh ZARNOVA-DEMO.EXE GOLDEN-FOLDER [LINUX-ZARNOVA-DEMO]
#
# Without the Linux program the lines are checked against the demo files'
# own last hashes only.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demoExe=${1:?"zarnova-demo.exe is the first argument"}
golden=${2:?"the folder of golden demos is the second argument"}
linuxDemo=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-windows-golden.XXXXXX")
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
[[ -n "$linuxDemo" && ! -x "$linuxDemo" ]] && linuxDemo=""
[[ -n "$linuxDemo" ]] || echo "-- no Linux zarnova-demo to compare with: the stored hashes only"
# Two demos at a time, each in a Wine process of its own; the lines come
# back in the demos' order.
# shellcheck disable=SC2016  # the script is sh's own, with its arguments
printf '%s\0' "${demos[@]}" | xargs -0 -P 2 -I {} sh -c \
  '"$1" "$2" verify "$3" >"$4/$3.out" 2>&1; echo $? >"$4/$3.status"' \
  sh "$here/wine.sh" "$demoExe" {} "$work"
for demo in "${demos[@]}"; do
  # The console's line ends are CRLF on Windows.
  windows=$(tr -d '\r' <"$work/$demo.out")
  status=$(cat "$work/$demo.status")
  echo "-- windows: $windows"
  ((status == 0)) || fail "$demo: verify exited with $status"
  [[ "$windows" == "$demo: every hash matches: "*" passes, final hash "* ]] ||
    fail "$demo: not every hash matched"
  if [[ -n "$linuxDemo" ]]; then
    linux=$("$linuxDemo" verify "$demo" 2>&1)
    [[ "$windows" == "$linux" ]] || fail "$demo: Linux says '$linux'"
  fi
done
((failures == 0)) || exit 1
echo "-- ${#demos[@]} golden demos replay alike on Windows"
