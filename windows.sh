#!/usr/bin/env bash
# Sets up and cross-builds ZARNOVA for 64-bit Windows on Debian: SDL2 and
# SDL2_mixer from Debian's source packages (once per build folder), then the
# game, zarnova-sim and zarnova-demo with MinGW-w64 into build-win/, and the
# zip a player unpacks and double-clicks, build-win/zarnova-VERSION-win64.zip
# (the same bytes from the same commit, wherever and whenever it is built);
# the libretro core zarnova_libretro.dll (over libsndfile and libsamplerate,
# built the same way), and its zip, build-win/zarnova_libretro-VERSION-win64.zip.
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
# The zip: what the build installs, in a folder of the zip's own name, every
# file with the time of the commit the sources come from (or, in a source
# archive, of its files), so that one commit always gives the same zip.
version=$(sed -nE 's/^project\(zarnova VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$( ([[ -e .git ]] && git log -1 --format=%ct 2>/dev/null) || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
name=zarnova-$version-win64
stage=$BUILD/zip
rm -rf "$stage"
cmake --install "$BUILD" --prefix "$stage/$name" >"$BUILD/install.log"
zip=$BUILD/$name.zip
scripts/zip-folder.sh "$zip" "$stage" "$name"
echo "windows: $zip ($(($(stat -c %s "$zip") / 1024)) KiB)"
# The libretro core: the DLL and its info file at the top of a zip of their
# own, as RetroArch's cores and info folders take them, with the licences of
# the libraries built into the DLL.
coreName=zarnova_libretro-$version-win64
coreStage=$BUILD/zip-libretro
rm -rf "$coreStage"
mkdir -p "$coreStage/licences"
cp "$BUILD/zarnova_libretro.dll" "$BUILD/zarnova_libretro.info" "$coreStage/"
cp -r "$BUILD/deps/prefix/licences/"{sndfile,mpg123,lame,samplerate} "$coreStage/licences/"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$coreStage/licences/MinGW-w64-debian-copyright.txt"
cp packaging/copyright "$coreStage/licences/ZARNOVA-copyright.txt"
coreZip=$BUILD/$coreName.zip
scripts/zip-folder.sh "$coreZip" "$coreStage" zarnova_libretro.dll zarnova_libretro.info licences
echo "windows: $coreZip ($(($(stat -c %s "$coreZip") / 1024)) KiB)"
((run_tests)) || exit 0
ctest --test-dir "$BUILD" -L windows --output-on-failure --repeat until-pass:3
