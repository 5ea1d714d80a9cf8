#!/usr/bin/env bash
# zarnova-sim.exe plays the same games as the Linux zarnova-sim, byte for
# byte: a scripted session of 12,000 passes from the first level (waves
# cleared and lost, saucers and capsules, game after game, English, the
# volume keys) and a duel with the boss, each with its whole game state
# dumped after every pass and screenshots taken along the way; the dumps and
# the BMP screenshots of the two programs must be the same files.
#
#   sim.sh ZARNOVA-SIM.EXE LINUX-ZARNOVA-SIM ASSET-FOLDER
#
# ASSET-FOLDER holds foell.bmp (which both decode for the boss) and hangok/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
simExe=${1:?"zarnova-sim.exe is the first argument"}
linuxSim=${2:?"the Linux zarnova-sim is the second argument"}
assets=${3:?"the folder with foell.bmp is the third argument"}
[[ -x "$linuxSim" ]] || {
  echo "SKIP: no Linux zarnova-sim at $linuxSim to compare with"
  exit 77
}
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-windows-sim.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The session: new games started with Enter every 600 passes (the ones that
# land in play do nothing), fire held throughout, the cannon swept right and
# left, English on the title, the volume down and up, Q once.
session=(--seed 2026 --passes 12000 --hold l:2-3 --hold ctrl:300-12000 --hold o:700-760
  --hold p:800-900 --hold q:5000-5001)
for ((pass = 5; pass < 12000; pass += 600)); do session+=(--hold "enter:$pass-$((pass + 1))"); done
for ((pass = 400; pass < 12000; pass += 480)); do
  session+=(--hold "right:$pass-$((pass + 200))" --hold "left:$((pass + 240))-$((pass + 440))")
done
for pass in 1000 3000 6000 9000 12000; do session+=(--shot "$pass:session-$pass.bmp"); done
# The boss, behind the shields all five letters rebuild, moving by the
# game's own sine, cosine and arc tangent.
boss=(--seed 7 --passes 3000 --level 6 --bonus BONUS --hold enter:2-3 --hold space:400-3000)
for ((pass = 500; pass < 3000; pass += 300)); do
  boss+=(--hold "left:$pass-$((pass + 120))" --hold "right:$((pass + 150))-$((pass + 270))")
done
for pass in 600 1500 3000; do boss+=(--shot "$pass:boss-$pass.bmp"); done

# run SYSTEM NAME ARGUMENTS...: one game in SYSTEM's own folder, beside the
# assets, as the game reads them from its working folder.
run() {
  local system=$1 name=$2 folder="$work/$1"
  shift 2
  mkdir -p "$folder"
  cp "$assets/foell.bmp" "$folder/"
  cp -r "$assets/hangok" "$folder/"
  local started=$SECONDS
  if [[ $system == windows ]]; then
    (cd "$folder" && "$here/wine.sh" "$simExe" "$@" --dump "$name.jsonl") || fail "$name: zarnova-sim.exe failed"
  else
    (cd "$folder" && "$linuxSim" "$@" --dump "$name.jsonl") || fail "$name: zarnova-sim failed"
  fi
  echo "-- $name on $system: $((SECONDS - started)) s"
}

for game in session boss; do
  declare -n arguments=$game
  # Both at once, a processor each.
  run linux "$game" "${arguments[@]}" &
  linux=$!
  run windows "$game" "${arguments[@]}" || exit 1
  wait "$linux" || exit 1
  for file in "$work/linux/$game".jsonl "$work/linux/$game"-*.bmp; do
    name=$(basename "$file")
    [[ -s "$file" ]] || fail "the Linux simulator wrote no $name"
    cmp -s "$file" "$work/windows/$name" || fail "$name differs between Linux and Windows"
    echo "-- $name the same: $(sha256sum <"$file" | cut -c1-16)"
  done
done
echo "-- every dump and screenshot the same on Windows as on Linux"
