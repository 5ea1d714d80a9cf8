#!/usr/bin/env bash
# Builds the Debian package with CPack from a built build folder, as the README
# says (cpack -G DEB), into OUT, and unpacks it into OUT/root for the other
# package tests.
#
#   build.sh BUILD_DIR OUT
set -euo pipefail
build=$(realpath "${1:?"the build folder is the first argument"}")
out=${2:?"the output folder is the second argument"}
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

echo "-- cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$out/cpack") >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$out"/cpack/zarnova_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] ||
  { echo "FAIL: cpack made no zarnova_VERSION_ARCH.deb: $(ls "$out/cpack")" >&2; exit 1; }
mv "${debs[0]}" "$out/"
deb=$(ls "$out"/zarnova_*.deb)
echo "-- $(basename "$deb")"
dpkg-deb --info "$deb"

echo "-- the package depends on the runtime libraries of SDL2 and SDL2_mixer"
depends=$(dpkg-deb --field "$deb" Depends)
# The package names of the dependencies, one a line, versions left out.
names=$(sed -E 's/ \([^)]*\)//g; s/, /\n/g' <<<"$depends")
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libc6 libstdc++6; do
  grep -qxF "$library" <<<"$names" || { echo "FAIL: Depends lacks $library: $depends" >&2; exit 1; }
done

echo "-- unpacked into $out/root"
dpkg-deb -x "$deb" "$out/root"
echo "passed"
