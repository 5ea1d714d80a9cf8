#!/usr/bin/env bash
# Sets up and cross-builds ZARNOVA for 64-bit Windows on Debian: SDL2 and
# SDL2_mixer from Debian's source packages (once per build folder), then the
# game, zarnova-sim and zarnova-demo with MinGW-w64 into build-win/, and the
# zip a player unpacks and double-clicks, build-win/zarnova-VERSION-win64.zip.
#
#   ./windows.sh            # build, and make the zip
#   ./windows.sh --test     # and run the Windows tests under Wine
set -euo pipefail
cd "$(dirname "$0")"

readonly BUILD=build-win
run_tests=0
case "${1:-}" in
  --test) run_tests=1 ;;
  "") ;;
  *)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

scripts/setup.sh "$( ((run_tests)) && echo windows-test || echo windows)"
scripts/windows-deps.sh "$BUILD"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DZARNOVA_TESTS=OFF -DZARNOVA_BENCH=OFF \
  ${ZARNOVA_WERROR:+-DZARNOVA_WERROR="$ZARNOVA_WERROR"} >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
(cd "$BUILD" && cpack -G ZIP >cpack.log) || {
  cat "$BUILD/cpack.log" >&2
  exit 1
}
zip=$(ls "$BUILD"/zarnova-*-win64.zip)
echo "windows: $zip ($(($(stat -c %s "$zip") / 1024)) KiB)"
((run_tests)) || exit 0
ctest --test-dir "$BUILD" -L windows --output-on-failure --repeat until-pass:3
