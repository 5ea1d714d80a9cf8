#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60):
#   tests/fuzz/run.sh 60
# Seeds: the bmpsuite corpus and assets/foell.bmp for bitmaps; WAV and MP3
# files made here with sox and lame (and assets/hangok/*) for sounds; the
# golden demos (tests/golden/*.zdm) and the hostile ones
# (tests/fixtures/hostile-demos) for demos. Crashing inputs land in
# $BUILD/artifacts; copy each one worth keeping into tests/fuzz/regressions/
# (bitmap-*.bmp, sound-* or demo-*) for the unit tests.
set -uo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ZARNOVA_FUZZ_BUILD:-$root/build-fuzz}
bmpsuite=$root/tests/fixtures/bmpsuite

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
  exit 1
cmake --build "$build" || exit 1

mkdir -p "$build/corpus/bitmap" "$build/corpus/sound" "$build/seeds/bitmap" "$build/seeds/sound" \
  "$build/corpus/demo" "$build/seeds/demo" "$build/artifacts"

# Bitmap seeds.
for folder in g q b; do
  [ -d "$bmpsuite/$folder" ] && cp "$bmpsuite/$folder"/*.bmp "$build/seeds/bitmap/" 2>/dev/null
done
[ -f "$root/assets/foell.bmp" ] && cp "$root/assets/foell.bmp" "$build/seeds/bitmap/"
cp "$here/regressions"/bitmap-* "$build/seeds/bitmap/" 2>/dev/null

# Sound seeds: short tones in the WAV layouts the mixer reads, and an MP3.
if command -v sox >/dev/null; then
  sox -n -r 8000 -b 8 -c 1 "$build/seeds/sound/tone8.wav" synth 0.05 sine 440
  sox -n -r 44000 -b 16 -c 2 "$build/seeds/sound/tone16.wav" synth 0.05 sine 660
  sox -n -r 22050 -b 32 -e floating-point -c 1 "$build/seeds/sound/tone32f.wav" synth 0.05 square 330
  if command -v lame >/dev/null; then
    sox -n -r 44100 -b 16 -c 1 "$build/seeds/sound/mp3-source.wav" synth 0.1 sine 880
    lame --quiet -b 32 "$build/seeds/sound/mp3-source.wav" "$build/seeds/sound/tone.mp3"
    rm -f "$build/seeds/sound/mp3-source.wav"
  fi
fi
cp "$root/assets/hangok"/*.wav "$root/assets/hangok"/*.mp3 "$build/seeds/sound/" 2>/dev/null
cp "$here/regressions"/sound-* "$build/seeds/sound/" 2>/dev/null

# Demo seeds: the golden demos, and the demos made to attack the reader.
cp "$root/tests/golden"/*.zdm "$build/seeds/demo/" 2>/dev/null
cp "$root/tests/fixtures/hostile-demos"/*.zdm "$build/seeds/demo/" 2>/dev/null
cp "$here/regressions"/demo-* "$build/seeds/demo/" 2>/dev/null

status=0
for target in bitmap sound demo; do
  echo "== fuzz_$target for $seconds s"
  # Standard error is closed for the target: every refused input prints a line.
  (cd "$build" && SDL_AUDIODRIVER=dummy ./fuzz_$target -max_total_time="$seconds" \
    -close_fd_mask=2 -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 -max_len=131072 \
    -artifact_prefix="$build/artifacts/$target-" \
    "corpus/$target" "seeds/$target") 2>&1 | tee "$build/fuzz_$target.log" |
    grep -E "^(INFO: seed corpus|#[0-9]+[[:space:]]+(INITED|DONE))|^Done|^stat::|ERROR|SUMMARY|Test unit written"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
done
exit $status
