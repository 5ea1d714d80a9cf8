#!/usr/bin/env bash
# Builds SDL2 and SDL2_mixer for Windows from Debian's own source packages
# (libsdl2 2.26, libsdl2-mixer 2.6) with MinGW-w64, as static libraries, into
# BUILD_DIR/deps/prefix, where the Windows build of the game finds them; and,
# for the libretro core, libsndfile 1.2 (WAV, and MP3 through mpg123 1.31 and
# lame 3.100, which its MPEG support asks for) and libsamplerate 0.2, the
# same way.
#
#   scripts/windows-deps.sh BUILD_DIR [--update]
#
# The source packages are fetched once into BUILD_DIR/deps/sources through a
# private sources list and lists folder (the machine's apt configuration is
# not touched); apt checks them against Debian's signed index, dpkg-source
# against their .dsc. The libraries are built once per build folder: a stamp
# holds the hashes of the source archives and of the build settings, and a
# build whose stamp still matches is reused. --update fetches the sources
# anew (a new Debian revision is then built).
#
# SDL is built lean: no haptics, sensors, power, locale, file system, misc,
# OpenGL ES, Vulkan or hidden video drivers, none of which the game uses; it
# keeps video with the software renderer and the Windows ones (Direct3D,
# OpenGL), events, joysticks and game controllers (HIDAPI included, as in
# Debian's own build), audio (with the dummy and disk drivers the tests use),
# timers and threads. The mixer decodes WAV and MP3 with its built-in
# decoders and needs no other library. libsndfile is built without the
# external Vorbis, FLAC and Opus codecs: the core reads WAV and MP3 only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/windows-deps.sh BUILD_DIR [--update]"
build=${1:?$usage}
update=0
case "${2:-}" in
  "") ;;
  --update) update=1 ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
mkdir -p -- "$build"
build=$(cd -- "$build" && pwd)
deps=$build/deps
sources=$deps/sources
prefix=$deps/prefix
stamp=$prefix/.zarnova-stamp
toolchain=$root/cmake/toolchain-mingw64.cmake
jobs=${ZARNOVA_JOBS:-$(nproc)}
packages=(libsdl2 libsdl2-mixer libsndfile mpg123 lame libsamplerate)

say() { echo "windows-deps: $*"; }

# runLogged LOG COMMAND...: runs the command with its output in LOG; on
# failure shows the end of the log.
runLogged() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "windows-deps: failed: $*" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

# The mirror this machine installs its own packages from: a deb822 file in
# sources.list.d or a one-line sources.list.
debianMirror() {
  local file uri=""
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" ]] || continue
    uri=$(awk '/^URIs:/ { print $2; exit }' "$file")
    [[ -n "$uri" ]] && break
  done
  if [[ -z "$uri" && -f /etc/apt/sources.list ]]; then
    uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; exit } }' \
      /etc/apt/sources.list)
  fi
  [[ -n "$uri" ]] || {
    echo "windows-deps: no Debian mirror found in /etc/apt" >&2
    exit 1
  }
  echo "$uri"
}

fetchSources() {
  local apt=$deps/apt suite uri
  # shellcheck source=/dev/null
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  uri=$(debianMirror)
  say "fetching the source packages ${packages[*]} ($suite) from $uri"
  rm -rf "$apt" "$sources"
  mkdir -p "$apt/lists/partial" "$sources"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main" \
    >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt/lists")
  runLogged "$deps/apt-update.log" apt-get "${options[@]}" update
  # As root, apt downloads as its own unprivileged user, which must be able
  # to write where the files go.
  if [[ $(id -u) -eq 0 ]] && id _apt >/dev/null 2>&1; then
    chmod 755 "$deps" && chown _apt "$sources"
  fi
  # Some mirrors lack the upstream signatures (*.asc) a .dsc lists: apt then
  # fails on them after fetching the rest, which is checked below.
  (cd "$sources" && apt-get "${options[@]}" source --download-only "${packages[@]}" \
    >"$deps/apt-source.log" 2>&1) || true
  rm -rf "$apt"
  local package
  for package in "${packages[@]}"; do
    if ! wholeSource "$package"; then
      echo "windows-deps: could not fetch the source package $package" >&2
      tail -n 20 "$deps/apt-source.log" >&2
      exit 1
    fi
  done
}

# missingOf DSC: fails when a file the .dsc lists is missing beside it, but
# for upstream signatures (*.asc), which are printed.
missingOf() {
  local file
  while read -r file; do
    [[ -f "$(dirname "$1")/$file" ]] && continue
    [[ "$file" == *.asc ]] || return 1
    echo "$file"
  done < <(awk '/^Files:/ { on = 1; next } !/^ / { on = 0 } on && NF == 3 { print $3 }' "$1")
}

# wholeSource PACKAGE: its one .dsc and every file it lists are here.
wholeSource() {
  local dsc
  dsc=$(dscOf "$1") && missingOf "$dsc" >/dev/null
}

# The one .dsc of a package in the sources folder.
dscOf() {
  local found=("$sources/$1"_*.dsc)
  [[ ${#found[@]} -eq 1 && -f "${found[0]}" ]] || return 1
  echo "${found[0]}"
}

haveSources() {
  local package
  for package in "${packages[@]}"; do wholeSource "$package" || return 1; done
}

[[ $update == 1 ]] || haveSources || fetchSources
[[ $update == 0 ]] || fetchSources
sdlDsc=$(dscOf libsdl2)
mixerDsc=$(dscOf libsdl2-mixer)
sndfileDsc=$(dscOf libsndfile)
mpg123Dsc=$(dscOf mpg123)
lameDsc=$(dscOf lame)
samplerateDsc=$(dscOf libsamplerate)

# The game is written for these series; another needs a look first.
versionOf() { awk '/^Version:/ { print $2; exit }' "$1"; }
[[ $(versionOf "$sdlDsc") == 2.26.* ]] ||
  { echo "windows-deps: $sdlDsc is not SDL 2.26" >&2 && exit 1; }
[[ $(versionOf "$mixerDsc") == 2.6.* ]] ||
  { echo "windows-deps: $mixerDsc is not SDL2_mixer 2.6" >&2 && exit 1; }
[[ $(versionOf "$sndfileDsc") == 1.2.* ]] ||
  { echo "windows-deps: $sndfileDsc is not libsndfile 1.2" >&2 && exit 1; }

# The settings below are part of the stamp: changing them builds anew. The
# sources' names (SDL keeps some, for its assertions) are told from the
# deps folder on, so that the libraries are the same bytes in any build folder.
releaseFlags="-O2 -DNDEBUG -ffile-prefix-map=$deps/="
sdlOptions=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  -DSDL_FILESYSTEM=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_DUMMYVIDEO=OFF
  -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF)
mixerOptions=(-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON)
mpg123Options=(-DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF)
lameOptions=(--disable-shared --enable-static --disable-frontend --disable-decoder
  --disable-gtktest)
samplerateOptions=(-DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DLIBSAMPLERATE_EXAMPLES=OFF
  -DLIBSAMPLERATE_INSTALL=ON)
sndfileOptions=(-DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF
  -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=ON
  -DINSTALL_MANPAGES=OFF -DINSTALL_PKGCONFIG_MODULE=ON)

wanted=$(
  cd "$sources" && sha256sum -- *
  sha256sum "$toolchain" | cut -d' ' -f1
  echo "$releaseFlags ${sdlOptions[*]} ${mixerOptions[*]}"
  echo "${mpg123Options[*]} ${lameOptions[*]} ${samplerateOptions[*]} ${sndfileOptions[*]}"
  x86_64-w64-mingw32-gcc-posix --version | head -n 1
)
if [[ -f "$stamp" && "$(cat "$stamp")" == "$wanted" ]]; then
  say "SDL2, SDL2_mixer, libsndfile and libsamplerate for Windows are built (stamp matches)"
  exit 0
fi

# unpack DSC FOLDER: the source package with Debian's patches applied,
# its archives checked against the .dsc (through a copy of it that leaves out
# the upstream signatures the mirror did not have).
unpack() {
  local dsc=$1 missing
  rm -rf "$2"
  missing=$(missingOf "$dsc")
  if [[ -n "$missing" ]]; then
    local folder
    folder=$deps/unsigned-$(basename "$1" .dsc)
    rm -rf "$folder" && mkdir -p "$folder"
    ln -s "$sources"/* "$folder/"
    dsc=$folder/$(basename "$1")
    rm "$dsc" && grep -v -F -e "$missing" "$1" >"$dsc"
  fi
  runLogged "$2.unpack.log" dpkg-source --no-copy -x "$dsc" "$2"
}

# cmakeBuild NAME SOURCE OPTIONS...: configures, builds and installs into the
# prefix.
cmakeBuild() {
  local name=$1 source=$2
  shift 2
  local binary=$deps/$name-build
  rm -rf "$binary"
  # Optimised as Debian builds them (-O2), which also builds faster than -O3.
  runLogged "$deps/$name-configure.log" cmake -S "$source" -B "$binary" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$releaseFlags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@"
  runLogged "$deps/$name-build.log" cmake --build "$binary" -j "$jobs"
  runLogged "$deps/$name-install.log" cmake --install "$binary"
}

# autotoolsBuild NAME SOURCE OPTIONS...: the same with a configure script.
autotoolsBuild() {
  local name=$1 source=$2
  shift 2
  local binary=$deps/$name-build
  rm -rf "$binary" && mkdir -p "$binary"
  (cd "$binary" && runLogged "$deps/$name-configure.log" "$source/configure" \
    --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix CFLAGS="$releaseFlags" \
    --prefix="$prefix" "$@")
  runLogged "$deps/$name-build.log" make -C "$binary" -j "$jobs"
  runLogged "$deps/$name-install.log" make -C "$binary" install
}

start=$SECONDS
rm -rf "$prefix"
say "unpacking $(basename "$sdlDsc") and $(basename "$mixerDsc")"
unpack "$sdlDsc" "$deps/sdl2-src"
unpack "$mixerDsc" "$deps/mixer-src"
say "building SDL2 (static, for Windows)"
cmakeBuild sdl2 "$deps/sdl2-src" "${sdlOptions[@]}"
say "building SDL2_mixer (static, WAV and MP3)"
cmakeBuild mixer "$deps/mixer-src" "${mixerOptions[@]}"
say "unpacking $(basename "$sndfileDsc"), $(basename "$mpg123Dsc"), $(basename "$lameDsc") and $(basename "$samplerateDsc")"
unpack "$sndfileDsc" "$deps/sndfile-src"
unpack "$mpg123Dsc" "$deps/mpg123-src"
unpack "$lameDsc" "$deps/lame-src"
unpack "$samplerateDsc" "$deps/samplerate-src"
say "building mpg123, lame, libsamplerate and libsndfile (static, for Windows)"
cmakeBuild mpg123 "$deps/mpg123-src/ports/cmake" "${mpg123Options[@]}"
autotoolsBuild lame "$deps/lame-src" "${lameOptions[@]}"
cmakeBuild samplerate "$deps/samplerate-src" "${samplerateOptions[@]}"
cmakeBuild sndfile "$deps/sndfile-src" "${sndfileOptions[@]}"
# What the zip's licence folder takes from the source packages.
for package in sdl2 mixer; do
  mkdir -p "$prefix/licences/$package"
  cp "$deps/$package-src/LICENSE.txt" "$prefix/licences/$package/"
  cp "$deps/$package-src/debian/copyright" "$prefix/licences/$package/debian-copyright.txt"
done
cp "$deps/mixer-src/src/codecs/dr_libs/LICENSE" "$prefix/licences/mixer/dr_mp3-LICENSE.txt"
for package in sndfile mpg123 lame samplerate; do
  mkdir -p "$prefix/licences/$package"
  cp "$deps/$package-src/COPYING" "$prefix/licences/$package/COPYING.txt"
  cp "$deps/$package-src/debian/copyright" "$prefix/licences/$package/debian-copyright.txt"
done
echo "$wanted" >"$stamp"
say "the libraries for Windows built in $((SECONDS - start)) s"
