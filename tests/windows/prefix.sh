#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests share, once per build folder: the
# first start of Wine creates it (some seconds) and prints a few notes of its
# own, which the tests must not see.
set -euo pipefail
prefix=${ZARNOVA_WINE_PREFIX:?"ZARNOVA_WINE_PREFIX names the Wine prefix"}
[[ -f "$prefix/system.reg" ]] && exit 0
wine=${ZARNOVA_WINE:-/usr/lib/wine/wine64}
[[ -x "$wine" ]] || {
  echo "SKIP: no Wine at $wine (Debian's wine64)"
  exit 77
}
mkdir -p "$prefix"
if ! WINEPREFIX=$prefix WINEDEBUG=-all "$wine" wineboot -i >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  exit 1
fi
WINEPREFIX=$prefix "$(dirname "$wine")/wineserver" -w
echo "Wine prefix made in $prefix"
