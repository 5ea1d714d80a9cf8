#!/usr/bin/env bash
# The release test: every artifact that release.sh put into DIST is unpacked
# and shown to be whole.
#
#   tests/release/check.sh DIST
#
# - SHA256SUMS names every other file and each sum holds;
# - the Debian packages for other CPUs: whole, of the architecture they name;
# - the Debian package(s): whole archives whose dependencies this system can
#   install (apt-get's simulation: the test installs nothing), and the game
#   started from them under Xvfb as a desktop's menu starts it;
# - the Windows zip: one folder with the three programs, foell.bmp, hangok\,
#   the read-me (CRLF) and the licences; programs that need no DLL beyond
#   those every Windows has; under Wine, the game double-clicked in the
#   unpacked folder (and alone), a golden demo verified and a simulated game
#   with a screenshot;
# - the libretro core's Windows zip: the DLL, its info file and the
#   licences; a DLL that needs only Windows' own DLLs and exports only
#   retro_*;
# - the web zip: the page at its top, served over HTTP, draws the title in
#   Chromium;
# - the source archive: every file of HEAD, byte for byte, and no other.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(realpath "${1:?"the dist folder is the first argument"}")
version=$(sed -nE 's/^project\(zarnova VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
note() { echo "-- $*"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# unpack ARCHIVE FOLDER: a zip or a tarball, by CMake's own unpacker.
unpack() {
  mkdir -p "$2"
  (cd "$2" && cmake -E tar xf "$1") || fail "cannot unpack $(basename "$1")"
}

note "SHA256SUMS: every artifact, every sum right"
[[ -f "$dist/SHA256SUMS" ]] || fail "no SHA256SUMS in $dist"
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) || fail "a sum in SHA256SUMS is wrong"
for file in "$dist"/*; do
  name=$(basename "$file")
  [[ $name == SHA256SUMS ]] && continue
  awk -v name="$name" '$2 == name { found = 1 } END { exit !found }' "$dist/SHA256SUMS" ||
    fail "SHA256SUMS does not name $name"
done

note "the Debian package(s)"
# This machine's architecture; the packages for other CPUs are checked below.
hostArch=$(dpkg --print-architecture)
debs=("$dist"/*_"$hostArch".deb)
[[ -f "${debs[0]}" ]] || fail "no .deb for $hostArch in $dist"
packageOut=$work/deb
mkdir -p "$packageOut/root"
for deb in "${debs[@]}"; do
  dpkg-deb --info "$deb" >/dev/null || fail "$(basename "$deb") is not a whole package"
  dpkg-deb -x "$deb" "$packageOut/root" || fail "$(basename "$deb") cannot be unpacked"
done
apt-get install --simulate --no-install-recommends "${debs[@]}" >"$work/apt.log" 2>&1 ||
  fail "the package would not install: $(tail -n 5 "$work/apt.log")"
grep -q '^Inst zarnova ' "$work/apt.log" || fail "apt would not install zarnova: $(cat "$work/apt.log")"
bash "$root/tests/package/start.sh" "$packageOut" "$work" || fail "the packaged game did not start"

note "the Debian packages for other CPUs: whole, each of the architecture its name gives"
for deb in "$dist"/*.deb; do
  [[ $deb == *_"$hostArch".deb ]] && continue
  arch=${deb##*_}
  arch=${arch%.deb}
  [[ $(dpkg-deb --field "$deb" Architecture) == "$arch" ]] ||
    fail "$(basename "$deb") is not a package for $arch"
  dpkg-deb --contents "$deb" >/dev/null || fail "$(basename "$deb") is not a whole package"
done

note "the Windows zip"
zip=$dist/zarnova-$version-win64.zip
[[ -f "$zip" ]] || fail "no $(basename "$zip") in $dist"
unpack "$zip" "$work/win"
folder=$work/win/zarnova-$version-win64
[[ -d "$folder" && $(ls "$work/win") == "zarnova-$version-win64" ]] ||
  fail "the zip does not unpack into one folder zarnova-$version-win64"
for file in zarnova.exe zarnova-sim.exe zarnova-demo.exe foell.bmp README.txt \
  hangok/jatlo.wav hangok/elllo.wav hangok/felvesz.mp3 hangok/jatjon.wav hangok/robban.wav \
  hangok/ufojon.mp3 licences/SDL2/LICENSE.txt licences/SDL2_mixer/LICENSE.txt; do
  [[ -s "$folder/$file" ]] || fail "the zip lacks $file"
done
cmp -s "$folder/foell.bmp" "$root/assets/foell.bmp" || fail "the zip's foell.bmp is not the game's"
for library in SDL2 SDL2_mixer; do
  grep -q 'Permission is granted to anyone' "$folder/licences/$library/LICENSE.txt" ||
    fail "no zlib licence text for $library"
done
lines=$(wc -l <"$folder/README.txt")
crlf=$(grep -c $'\r$' "$folder/README.txt")
((lines > 0 && crlf == lines)) || fail "README.txt has $crlf CRLF line ends in $lines lines"
for words in Alt+Enter Pause "losing the keyboard"; do
  grep -q "$words" "$folder/README.txt" || fail "README.txt does not name $words"
done
# What Wine cannot show: a DLL that Wine carries but Windows does not. Each
# program may import only system DLLs of every Windows.
objdump=$(command -v x86_64-w64-mingw32-objdump) || fail "no x86_64-w64-mingw32-objdump"
readonly SYSTEM_DLLS="ADVAPI32 GDI32 IMM32 KERNEL32 MSVCRT OLE32 OLEAUT32 SETUPAPI SHELL32 USER32 VERSION WINMM"
for program in zarnova zarnova-sim zarnova-demo; do
  while read -r dll; do
    [[ " $SYSTEM_DLLS " == *" ${dll%.[dD][lL][lL]} "* ]] ||
      fail "$program.exe needs $dll, which Windows does not have"
  done < <("$objdump" -p "$folder/$program.exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:lower:]' '[:upper:]')
done
note "  $(du -k "$zip" | cut -f1) KiB zipped; imports only Windows' own DLLs"
export ZARNOVA_WINE_PREFIX=${ZARNOVA_WINE_PREFIX:-$root/build-win/wine-prefix}
bash "$root/tests/windows/prefix.sh" || fail "no Wine prefix"
bash "$root/tests/windows/run.sh" "$root/tests/windows/double_click.sh" "$folder/zarnova.exe" "$folder" ||
  fail "the unpacked game did not start as by a double-click"
(cd "$root/tests/golden" &&
  "$root/tests/windows/wine.sh" "$folder/zarnova-demo.exe" verify boss.zdm | tr -d '\r') |
  grep -q '^boss.zdm: every hash matches' || fail "the unpacked zarnova-demo.exe does not verify boss.zdm"
(cd "$folder" && "$root/tests/windows/wine.sh" "$folder/zarnova-sim.exe" --seed 3 --passes 150 \
  --shot "150:$work/title.bmp") || fail "the unpacked zarnova-sim.exe failed"
[[ -s "$work/title.bmp" ]] || fail "the unpacked zarnova-sim.exe took no screenshot"
WINEPREFIX=$ZARNOVA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null

note "the libretro core for Windows"
coreZip=$dist/zarnova_libretro-$version-win64.zip
[[ -f "$coreZip" ]] || fail "no $(basename "$coreZip") in $dist"
unpack "$coreZip" "$work/core-win"
for file in zarnova_libretro.dll zarnova_libretro.info licences/sndfile/COPYING.txt \
  licences/mpg123/COPYING.txt licences/lame/COPYING.txt licences/samplerate/COPYING.txt; do
  [[ -s "$work/core-win/$file" ]] || fail "the core's zip lacks $file"
done
cmp -s "$work/core-win/zarnova_libretro.info" "$root/packaging/libretro/zarnova_libretro.info" ||
  fail "the core's zip holds another info file"
bash "$root/tests/windows/libretro_dll.sh" "$objdump" "$work/core-win/zarnova_libretro.dll" >/dev/null ||
  fail "the core's DLL needs a DLL Windows does not have, or exports more than retro_*"
note "  $(du -k "$coreZip" | cut -f1) KiB zipped; imports only Windows' own DLLs, exports only retro_*"

note "the web zip"
webZip=$dist/zarnova-$version-web.zip
[[ -f "$webZip" ]] || fail "no $(basename "$webZip") in $dist"
unpack "$webZip" "$work/web"
for file in index.html zarnova.js zarnova.wasm foell.bmp hangok/jatlo.wav; do
  [[ -s "$work/web/$file" ]] || fail "the web zip lacks $file at its top"
done
node "$here/web_title.mjs" "$work/web" || fail "the unpacked page did not draw the title"

note "the source archive"
source=$dist/zarnova-$version-src.tar.gz
[[ -f "$source" ]] || fail "no $(basename "$source") in $dist"
unpack "$source" "$work/src"
tree=$work/src/zarnova-$version
[[ -f "$tree/CMakeLists.txt" ]] || fail "the source archive has no zarnova-$version/CMakeLists.txt"
if git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
  # Every file of HEAD, with the same bytes (the same Git blob), and no other.
  git -C "$root" ls-tree -r HEAD | while read -r _ type blob path; do
    [[ $type == blob ]] || continue
    [[ $(git hash-object --no-filters "$tree/$path" 2>/dev/null) == "$blob" ]] ||
      fail "the source archive's $path is not HEAD's"
  done || exit 1
  archived=$(cd "$tree" && find . -type f -o -type l | wc -l)
  committed=$(git -C "$root" ls-tree -r HEAD | grep -c ' blob ')
  ((archived == committed)) || fail "the source archive holds $archived files, HEAD $committed"
fi
note "passed"
