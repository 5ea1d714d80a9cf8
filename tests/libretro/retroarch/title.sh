#!/usr/bin/env bash
# RetroArch shows the title: its picture after 60 frames is the simulator's
# after 60 passes with the seed the core drew, pixel for pixel.
source "$(dirname "$0")/lib.sh"
ra_setup
HOME=$RA/home XDG_CONFIG_HOME=$RA/xdg SDL_AUDIODRIVER=dummy timeout 60 \
  retroarch --config="$RA/retroarch.cfg" -L "$CORE" --verbose --max-frames=60 --max-frames-ss \
  --max-frames-ss-path="$RA/title.png" >"$RA/log" 2>&1 || fail "RetroArch failed (see $RA/log)"
seed=$(sed -nE 's/.*zarnova: seed ([0-9]+).*/\1/p' "$RA/log" | head -1)
[[ -n $seed ]] || fail "the core logged no seed"
grep -q "zarnova: pass 60 .* state 3 " "$RA/log" || fail "pass 60 is not on the title"
(cd "$BUILD" && ./zarnova-sim --seed "$seed" --passes 60 --shot "60:$RA/expected.png" >/dev/null)
differ=$(/usr/bin/compare -metric AE "$RA/title.png" "$RA/expected.png" null: 2>&1 || true)
[[ $differ == 0 ]] || fail "the picture differs from the simulator's in $differ pixels"
ra_private
echo "retroarch.title: the title as the simulator draws it"
