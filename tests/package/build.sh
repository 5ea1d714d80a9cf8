#!/usr/bin/env bash
# Builds the Debian packages with CPack from a built build folder, as the
# README says (cpack -G DEB), into OUT: zarnova (the game) and zarnova-tools
# (the simulator, the soak and the demo tool). Unpacks the game into OUT/root
# and the tools into OUT/tools-root for the other package tests.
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
made=$(find "$out/cpack" -maxdepth 1 -name '*.deb' -printf '%f\n' | sort)
for package in zarnova zarnova-tools; do
  debs=("$out/cpack/${package}_"*.deb)
  [[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] ||
    { echo "FAIL: cpack made no ${package}_VERSION_ARCH.deb: $made" >&2; exit 1; }
  mv "${debs[0]}" "$out/"
done
# The libretro core's package, where the build made the core.
expected=2
if [[ -e "$build/zarnova_libretro.so" ]]; then
  debs=("$out/cpack/libretro-zarnova_"*.deb)
  [[ -f "${debs[0]}" ]] || { echo "FAIL: cpack made no libretro-zarnova package: $made" >&2; exit 1; }
  mv "${debs[0]}" "$out/"
  expected=3
fi
[[ $(wc -l <<<"$made") == "$expected" ]] ||
  { echo "FAIL: cpack made other packages too: $made" >&2; exit 1; }

# dependsOn DEB PACKAGE...: each PACKAGE is among DEB's Depends.
dependsOn() {
  local deb=$1 depends names package
  shift
  depends=$(dpkg-deb --field "$deb" Depends)
  # The package names of the dependencies, one a line, versions left out.
  names=$(sed -E 's/ \([^)]*\)//g; s/, /\n/g' <<<"$depends")
  for package in "$@"; do
    grep -qxF "$package" <<<"$names" ||
      { echo "FAIL: $(basename "$deb") does not depend on $package: $depends" >&2; exit 1; }
  done
}

game=$(ls "$out"/zarnova_*.deb)
tools=$(ls "$out"/zarnova-tools_*.deb)
for deb in "$game" "$tools"; do
  echo "-- $(basename "$deb")"
  dpkg-deb --info "$deb"
done
echo "-- the game depends on the runtime libraries of SDL2 and SDL2_mixer"
dependsOn "$game" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libc6 libstdc++6
echo "-- the tools depend on the game of their own version (its data) and on libpng"
dependsOn "$tools" zarnova libpng16-16 libsdl2-2.0-0 libc6 libstdc++6
version=$(dpkg-deb --field "$game" Version)
dpkg-deb --field "$tools" Depends | grep -qF "zarnova (= $version)" ||
  { echo "FAIL: zarnova-tools does not depend on zarnova (= $version)" >&2; exit 1; }

echo "-- unpacked into $out/root and $out/tools-root"
dpkg-deb -x "$game" "$out/root"
dpkg-deb -x "$tools" "$out/tools-root"
echo "passed"
