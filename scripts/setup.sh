#!/usr/bin/env bash
# Installs what ZARNOVA needs to build (and, with "test", to run its tests;
# with "web", only what the browser build needs; with "windows", only what the
# Windows cross-build needs, and with "windows-test" what its tests under Wine
# need too; with "cross", "cross-test" and "cross-package" the same for the
# other CPUs; with
# "release", what every artifact of a release needs) from
# Debian's or Ubuntu's packages. Packages already present are left alone, so
# a set-up machine needs neither root nor the network.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libasound2-dev libpng-dev
  nlohmann-json3-dev libcli11-dev libstb-dev libgtest-dev libbenchmark-dev)
# The libretro core: the API header from RetroArch's development package, the
# sound decoder and resampler.
packages+=(retroarch-dev libsndfile1-dev libsamplerate0-dev)
# The browser build: emscripten, the parser its JavaScript optimiser loads,
# and brotli for the hosting folder's compressed copies (gzip is always there).
web_packages=(cmake ninja-build python3 emscripten node-acorn brotli)
# The Windows build: MinGW-w64's compilers (the "-posix" ones, with threads),
# dpkg-source to unpack SDL's source packages (and the libretro core's sound
# libraries', with make for lame's configure), the header-only libraries,
# libretro.h, the host's own compiler for the icon generator the build runs,
# and zip.
windows_packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix dpkg-dev xz-utils bzip2 make
  zip nlohmann-json3-dev libcli11-dev libstb-dev retroarch-dev)
# The cross builds for other CPUs (./cross.sh): Debian's cross compilers, qemu
# in user mode, mmdebstrap for the roots of the targets' libraries, the
# header-only libraries, and the build machine's compiler for x86-64's answers.
cross_packages=(cmake ninja-build pkg-config g++ qemu-user-static mmdebstrap
  debian-archive-keyring nlohmann-json3-dev libcli11-dev libstb-dev
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu g++-s390x-linux-gnu
  g++-riscv64-linux-gnu)
# Their tests: the real-window tests' tools, for the game under qemu.
cross_test_packages=("${cross_packages[@]}" xvfb openbox xdotool wmctrl x11-apps x11-utils
  imagemagick)
# Their Debian packages: CPack's tools and lintian.
cross_package_packages=("${cross_packages[@]}" dpkg-dev file lintian)
# Its tests: Wine, the real-window tests' tools, Python (which sends a
# window the news a window manager sends, through the X library), and
# googletest's sources (the libretro core's test suite is built for Windows
# over them).
windows_test_packages=("${windows_packages[@]}" wine64 xvfb openbox xdotool wmctrl x11-apps
  x11-utils imagemagick python3 googletest)
case "${1:-}" in
  test)
    packages+=(xvfb openbox xdotool wmctrl x11-apps x11-utils imagemagick clang libclang-rt-14-dev
      lame sox
      dpkg-dev file desktop-file-utils appstream lintian man-db)
    # The browser tests: the page built and driven in Debian's Chromium.
    packages+=("${web_packages[@]}" chromium nodejs)
    command -v npm >/dev/null || packages+=(npm)
    packages+=("${windows_test_packages[@]}")
    packages+=("${cross_test_packages[@]}")
    # The core's tests in RetroArch itself, and the info files of known cores.
    packages+=(retroarch libretro-core-info)
    ;;
  web) packages=("${web_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  windows-test) packages=("${windows_test_packages[@]}") ;;
  cross) packages=("${cross_packages[@]}") ;;
  cross-test) packages=("${cross_test_packages[@]}") ;;
  cross-package) packages=("${cross_package_packages[@]}") ;;
  # Every artifact of a release: the Debian package, the Windows zip, the page.
  release) packages+=(dpkg-dev file "${web_packages[@]}" "${windows_packages[@]}") ;;
esac

install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0

  echo "setup: installing ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      echo "setup: need root or sudo to install: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  if ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    # A release that names a package differently: install what it has, one by
    # one, and let the build say what is still missing.
    for p in "${missing[@]}"; do
      "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$p" ||
        echo "setup: could not install $p" >&2
    done
  fi
}

# The browser tests' driver, exactly as the lock file pins it; done again only
# when the lock file changed.
install_web_test_modules() {
  local dir=tests/web stamp=tests/web/node_modules/.zarnova-lock
  cmp -s "$dir/package-lock.json" "$stamp" 2>/dev/null && return 0
  echo "setup: npm ci in $dir"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$dir/package-lock.json" "$stamp"
}

install_missing "${packages[@]}"
[[ "${1:-}" == "test" ]] && install_web_test_modules
exit 0
