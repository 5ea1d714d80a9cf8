#!/usr/bin/env bash
# Builds SDL2 and SDL2_mixer for Windows from Debian's own source packages
# (libsdl2 2.26, libsdl2-mixer 2.6) with MinGW-w64, as static libraries, into
# BUILD_DIR/deps/prefix, where the Windows build of the game finds them.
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
# decoders and needs no other library.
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
packages=(libsdl2 libsdl2-mixer)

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
  (cd "$sources" && runLogged "$deps/apt-source.log" \
    apt-get "${options[@]}" source --download-only "${packages[@]}")
  rm -rf "$apt"
}

# The one .dsc of a package in the sources folder.
dscOf() {
  local found=("$sources/$1"_*.dsc)
  [[ ${#found[@]} -eq 1 && -f "${found[0]}" ]] || return 1
  echo "${found[0]}"
}

haveSources() {
  local package
  for package in "${packages[@]}"; do dscOf "$package" >/dev/null || return 1; done
}

[[ $update == 1 ]] || haveSources || fetchSources
[[ $update == 0 ]] || fetchSources
sdlDsc=$(dscOf libsdl2)
mixerDsc=$(dscOf libsdl2-mixer)

# The game is written for these series; another needs a look first.
versionOf() { awk '/^Version:/ { print $2; exit }' "$1"; }
[[ $(versionOf "$sdlDsc") == 2.26.* ]] ||
  { echo "windows-deps: $sdlDsc is not SDL 2.26" >&2 && exit 1; }
[[ $(versionOf "$mixerDsc") == 2.6.* ]] ||
  { echo "windows-deps: $mixerDsc is not SDL2_mixer 2.6" >&2 && exit 1; }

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

wanted=$(
  cd "$sources" && sha256sum -- *
  sha256sum "$toolchain" | cut -d' ' -f1
  echo "$releaseFlags ${sdlOptions[*]} ${mixerOptions[*]}"
  x86_64-w64-mingw32-gcc-posix --version | head -n 1
)
if [[ -f "$stamp" && "$(cat "$stamp")" == "$wanted" ]]; then
  say "SDL2 and SDL2_mixer for Windows are built (stamp matches)"
  exit 0
fi

# unpack DSC FOLDER: the source package with Debian's patches applied,
# its archives checked against the .dsc.
unpack() {
  rm -rf "$2"
  runLogged "$2.unpack.log" dpkg-source --no-copy -x "$1" "$2"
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

start=$SECONDS
rm -rf "$prefix"
say "unpacking $(basename "$sdlDsc") and $(basename "$mixerDsc")"
unpack "$sdlDsc" "$deps/sdl2-src"
unpack "$mixerDsc" "$deps/mixer-src"
say "building SDL2 (static, for Windows)"
cmakeBuild sdl2 "$deps/sdl2-src" "${sdlOptions[@]}"
say "building SDL2_mixer (static, WAV and MP3)"
cmakeBuild mixer "$deps/mixer-src" "${mixerOptions[@]}"
# What the zip's licence folder takes from the source packages.
for package in sdl2 mixer; do
  mkdir -p "$prefix/licences/$package"
  cp "$deps/$package-src/LICENSE.txt" "$prefix/licences/$package/"
  cp "$deps/$package-src/debian/copyright" "$prefix/licences/$package/debian-copyright.txt"
done
cp "$deps/mixer-src/src/codecs/dr_libs/LICENSE" "$prefix/licences/mixer/dr_mp3-LICENSE.txt"
echo "$wanted" >"$stamp"
say "SDL2 and SDL2_mixer for Windows built in $((SECONDS - start)) s"
