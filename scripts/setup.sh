#!/usr/bin/env bash
# Installs what ZARNOVA needs to build (and, with "test", to run its tests) from
# Debian's or Ubuntu's packages. Packages already present are left alone, so a
# set-up machine needs neither root nor the network.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libasound2-dev
  nlohmann-json3-dev libcli11-dev libgtest-dev libbenchmark-dev)
if [[ "${1:-}" == "test" ]]; then
  packages+=(xvfb openbox xdotool wmctrl x11-apps x11-utils imagemagick clang libclang-rt-14-dev
    lame sox
    dpkg-dev file desktop-file-utils appstream lintian man-db)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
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
