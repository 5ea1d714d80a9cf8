#!/usr/bin/env bash
# Sets up, builds and runs every test of ZARNOVA: the unit and replay tests,
# a soak of wild play, the Debian package (built, validated and started), the
# real-window tests under Xvfb and the browser tests in headless Chromium
# (Release, warnings as errors); the Windows build and its tests under Wine;
# the builds for other CPUs and their tests under qemu;
# every release artifact built, unpacked and run; a minute of fuzzing for
# each of the bitmap and sound loaders and the demo reader; then the unit
# tests and the soak again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and one real-window test of the game so built,
# which must end without a sanitizer report or a leak.
set -euo pipefail
cd "$(dirname "$0")"

# Each stage's time, said when it ends and again at the end, so that a slow
# stage shows in the log of any run.
stage_name=""
stage_start=$SECONDS
stage_times=()
stage() {
  if [[ -n $stage_name ]]; then
    stage_times+=("$(printf '%5d s  %s' $((SECONDS - stage_start)) "$stage_name")")
    echo "test: ${stage_times[-1]}"
  fi
  stage_name=$1
  stage_start=$SECONDS
}

stage "set-up (packages)"
scripts/setup.sh test
jobs=$(nproc)

stage "build and unit, replay and soak tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOVA_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE 'window|package|web|retroarch'
stage "the Debian package"
# The Debian package: built with CPack, checked by the validators and lintian,
# and started from its unpacked files under Xvfb.
ctest --test-dir build --output-on-failure -L package
stage "real-window tests"
# The real-window tests drive a real X server with real key presses and
# screenshots; on a loaded machine a press can land late, so a failing one
# gets two more tries.
ctest --test-dir build --output-on-failure -L window --repeat until-pass:3
stage "the page and its browser tests"
# The browser tests: the page built with emscripten (warnings as errors) and
# played in headless Chromium in real time, so they too get two more tries.
ZARNOVA_WERROR=ON ./web.sh --build-only
ZARNOVA_WEB_REQUIRED=1 ctest --test-dir build --output-on-failure -L web --repeat until-pass:3
stage "Windows: cross-build and Wine tests"
# Windows: cross-built with MinGW-w64 into build-win/ over SDL2 and SDL2_mixer
# built from Debian's source packages (once per build folder), its zip, and
# its tests under Wine in real windows, compared with the Linux programs
# above; real time again, so again two more tries.
ZARNOVA_WERROR=ON ./windows.sh --test
stage "the libretro core in RetroArch"
# RetroArch 1.14 from Debian loads the core under Xvfb with a private
# configuration: the title, keys, save states through its network commands,
# rewind with run-ahead, netplay on the loopback, Esc closing it. Keys are
# real time, so a failing test gets two more tries.
ctest --test-dir build --output-on-failure -L retroarch --repeat until-pass:3
stage "other CPUs: cross-builds and qemu tests"
# Other CPUs: cross-built with Debian's cross compilers into build-cross-ARCH/
# (the game over private roots of Debian's arm64, armhf and i386 packages,
# made once per build folder; the headless tools alone for s390x and
# riscv64), and proven under qemu to play exactly as x86-64: every golden
# demo, a 12,000-pass game and a boss duel, dump and screenshots byte for
# byte; the arm64 game's title on Xvfb.
for arch in aarch64 armhf i686 s390x riscv64; do
  ZARNOVA_WERROR=ON ./cross.sh "$arch" --test
done
stage "the release artifacts"
# The release: every artifact built into dist/, then each unpacked and run.
./release.sh
tests/release/check.sh dist

stage "fuzzing"
if command -v clang++ >/dev/null; then
  tests/fuzz/run.sh "${ZARNOVA_FUZZ_SECONDS:-60}"
else
  echo "test: no clang++, so no fuzzing this time" >&2
fi

stage "sanitizers: build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNOVA_WERROR=ON \
  -DZARNOVA_SANITIZE=ON -DZARNOVA_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The rebuilt-World tests prove the list of the game's state whole, which the
# Release run above has done; sanitized they would add half a minute, and the
# game's code they run is that of the golden replays, which run here.
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'window|web' -E '^WorldFields\.'
ctest --test-dir build-asan --output-on-failure -L window-asan --repeat until-pass:3
stage ""
echo "test: every stage passed in $((SECONDS / 60)) min $((SECONDS % 60)) s:"
printf '%s\n' "${stage_times[@]}"
