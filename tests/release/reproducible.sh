#!/usr/bin/env bash
# Shows that a release is reproducible: ./release.sh is run twice from one
# commit, in two fresh clones in folders of different names, one after the
# other, and the two dist/ folders must hold the same files, byte for byte
# (the .debs, the zips, the source archive and SHA256SUMS). Where they
# differ, it says which artifact and which files inside it.
#
#   tests/release/reproducible.sh [COMMIT] [WORK-FOLDER]
#
# COMMIT is HEAD unless given (what is not committed is not in it);
# WORK-FOLDER, build-reproducible/ in this checkout unless given, is made
# anew. Each release builds everything from nothing (the Linux, Windows and
# web builds, SDL for Windows included): budget for two whole builds.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}") || exit 2
work=$(realpath -m "${2:-$root/build-reproducible}")
say() { echo "reproducible: $*"; }

rm -rf "$work"
mkdir -p "$work"
# Two folders whose names differ in length too: a path kept in an artifact
# shows.
sides=(one second-release)
for side in "${sides[@]}"; do
  say "release of ${commit:0:12} in $work/$side"
  git clone -q --no-checkout "$root" "$work/$side" && git -C "$work/$side" checkout -q "$commit" ||
    exit 1
  start=$SECONDS
  if ! (cd "$work/$side" && ./release.sh) >"$work/$side.log" 2>&1; then
    tail -n 30 "$work/$side.log" >&2
    say "FAIL: release.sh failed in $side (log: $work/$side.log)" >&2
    exit 1
  fi
  say "  built in $((SECONDS - start)) s"
done

one=$work/${sides[0]}/dist
two=$work/${sides[1]}/dist
# unpacked ARTIFACT FOLDER: its files, unpacked (a .deb's control and data
# parts both).
unpacked() {
  mkdir -p "$2"
  case "$1" in
    *.deb) dpkg-deb -R "$1" "$2" ;;
    *) (cd "$2" && cmake -E tar xf "$1") ;;
  esac
}
# explain NAME: which files inside the artifact differ, and how (its first
# differing lines, for text).
explain() {
  local name=$1 inside=$work/unpacked/$name
  unpacked "$one/$name" "$inside/1" >/dev/null 2>&1 && unpacked "$two/$name" "$inside/2" >/dev/null 2>&1 ||
    return 0
  diff -rq "$inside/1" "$inside/2" | sed "s|$inside/||g; s|^|    |" | head -n 20
}

differ=0
names=$( (cd "$one" && ls) | sort)
[[ "$names" == "$( (cd "$two" && ls) | sort)" ]] || {
  say "FAIL: the two dist folders hold different files:" >&2
  diff <(cd "$one" && ls) <(cd "$two" && ls) >&2
  exit 1
}
for name in $names; do
  if cmp -s "$one/$name" "$two/$name"; then
    say "  same bytes: $name ($(stat -c %s "$one/$name") bytes)"
  else
    say "  DIFFERENT: $name" >&2
    explain "$name" >&2
    differ=1
  fi
done
((differ == 0)) || {
  say "FAIL: the releases differ (logs and folders in $work)" >&2
  exit 1
}
say "the two releases are the same, byte for byte:"
sed 's/^/  /' "$one/SHA256SUMS"
