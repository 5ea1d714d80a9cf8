#!/usr/bin/env bash
# Builds every artifact of a ZARNOVA release into dist/, from the sources as
# committed (the source archive) and as built here (the rest):
#
#   zarnova_VERSION_ARCH.deb          the Debian package(s): every .deb that
#                                     `cpack -G DEB` makes in build/, and in
#                                     the cross builds for arm64, armhf, i386
#   zarnova-VERSION-win64.zip         the Windows programs (./windows.sh)
#   zarnova_libretro-VERSION-linux-x86_64.zip
#                                     the libretro core and its info file
#   zarnova_libretro-VERSION-win64.zip
#                                     the core for Windows, its info file and
#                                     the licences of what is built into it
#   zarnova-VERSION-web.zip           the page for a game portal (./web.sh)
#   zarnova-VERSION-src.tar.gz        git archive of HEAD
#   SHA256SUMS                        sha256sum of each of the above
#
# Each build folder is reused: only what changed is built again. The release
# test unpacks each artifact and runs it: tests/release/check.sh dist
#
# One commit gives the same bytes in every artifact, wherever and whenever it
# is built (tests/release/reproducible.sh shows it): every time stamped into
# them is the commit's (SOURCE_DATE_EPOCH, unless given), every list is in
# one order.
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$( ([[ -e .git ]] && git log -1 --format=%ct 2>/dev/null) || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
readonly DIST=dist
version=$(sed -nE 's/^project\(zarnova VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[[ -n "$version" ]] || {
  echo "release: no version in CMakeLists.txt" >&2
  exit 1
}
say() { echo "release: $*"; }

scripts/setup.sh release
rm -rf "$DIST"
mkdir -p "$DIST"

say "the Debian package"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release ${ZARNOVA_WERROR:+-DZARNOVA_WERROR="$ZARNOVA_WERROR"} \
  >/dev/null
cmake --build build -j "$(nproc)"
debs=build/release-debs
rm -rf "$debs"
(cd build && cpack -G DEB -B "$PWD/release-debs" >release-debs.log) || {
  cat build/release-debs.log >&2
  exit 1
}
found=0
for deb in "$debs"/*.deb; do
  [[ -f "$deb" ]] || continue
  cp "$deb" "$DIST/"
  found=1
done
((found)) || {
  echo "release: cpack made no .deb" >&2
  exit 1
}

say "the Debian packages for the boards"
# The game and its tools for arm64, armhf and i386 (Raspberry Pi OS and other
# ARM boards, 32-bit PCs), cross-built over private roots of Debian's
# packages (./cross.sh, docs/cpus.md): every package CPack makes for each.
for arch in aarch64 armhf i686; do
  ./cross.sh "$arch" --package
  cp build-cross-"$arch"/debs/*.deb "$DIST/"
done

say "the libretro core for Linux x86-64"
# The core and its info file at the top of the zip, as RetroArch's cores and
# info folders take them (the Debian package libretro-zarnova is above).
if [[ -f build/zarnova_libretro.so ]]; then
  coreZip=$PWD/$DIST/zarnova_libretro-$version-linux-x86_64.zip
  coreDir=build/release-libretro
  rm -rf "$coreDir"
  mkdir -p "$coreDir"
  cp build/zarnova_libretro.so build/zarnova_libretro.info "$coreDir/"
  strip --strip-unneeded "$coreDir/zarnova_libretro.so"
  (cd "$coreDir" && cmake -E tar cf "$coreZip" --format=zip -- zarnova_libretro.so \
    zarnova_libretro.info)
else
  say "note: no libretro core in build/ (retroarch-dev, libsndfile1-dev, libsamplerate0-dev)"
fi

say "the Windows zips: the programs, and the libretro core"
./windows.sh
cp "build-win/zarnova-$version-win64.zip" "build-win/zarnova_libretro-$version-win64.zip" "$DIST/"

say "the page for a game portal"
./web.sh --build-only
webZip=$PWD/$DIST/zarnova-$version-web.zip
if [[ -d build-web/site ]]; then
  (cd build-web/site && shopt -s dotglob && files=(*) &&
    "$OLDPWD/scripts/zip-folder.sh" "$webZip" . "${files[@]}")
else
  # Until web.sh puts only the page's files into site/: those files, picked.
  scripts/zip-folder.sh "$webZip" build-web index.html zarnova.js zarnova.wasm foell.bmp hangok
fi

say "the source archive"
[[ -z "$(git status --porcelain --untracked-files=no)" ]] ||
  say "note: uncommitted changes are not in the source archive (it is HEAD)"
git archive --format=tar.gz --prefix="zarnova-$version/" -o "$DIST/zarnova-$version-src.tar.gz" HEAD

# In the C locale's order, which is the same on every machine.
(cd "$DIST" && LC_ALL=C && sha256sum -- * >SHA256SUMS)
say "done:"
(cd "$DIST" && ls -l)
