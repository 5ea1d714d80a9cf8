#!/usr/bin/env bash
# Sets up, builds and serves ZARNOVA in a browser: the page is built with
# emscripten into build-web/ and served on http://127.0.0.1:8000 (Ctrl+C
# stops the server). With --build-only it is only built.
set -euo pipefail
cd "$(dirname "$0")"

readonly ADDRESS=127.0.0.1 PORT=8000
build_only=0
case "${1:-}" in
  --build-only) build_only=1 ;;
  "") ;;
  *)
    echo "usage: $0 [--build-only]" >&2
    exit 2
    ;;
esac

scripts/setup.sh web
# Debian's emscripten runs its JavaScript optimiser on node with the acorn
# module from Debian's node-acorn, which lives outside node's own path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZARNOVA_WERROR="${ZARNOVA_WERROR:-OFF}" >/dev/null
cmake --build build-web -j "$(nproc)"
((build_only)) && exit 0

echo "ZARNOVA is served on http://$ADDRESS:$PORT/ (Ctrl+C stops it)"
exec python3 -m http.server --bind "$ADDRESS" --directory build-web "$PORT"
