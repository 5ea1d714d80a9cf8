#!/usr/bin/env bash
# Sets up, builds and serves ZARNOVA in a browser: the page is built with
# emscripten in build-web/ into build-web/site/ (the page's files only, ready
# to host) and that folder is served on http://127.0.0.1:8000 (Ctrl+C stops
# the server). With --build-only it is only built.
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
emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  ${ZARNOVA_WERROR:+-DZARNOVA_WERROR="$ZARNOVA_WERROR"} >/dev/null
cmake --build build-web -j "$(nproc)"
((build_only)) && exit 0

echo "ZARNOVA is served on http://$ADDRESS:$PORT/ (Ctrl+C stops it)"
exec python3 -m http.server --bind "$ADDRESS" --directory build-web/site "$PORT"
