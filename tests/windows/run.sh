#!/usr/bin/env bash
# Runs one Windows test script and then ends what Wine left running in the
# tests' prefix (its server, its desktop process), so that the next test,
# on a display of its own, starts Wine afresh. Skipped without Wine.
#
#   run.sh SCRIPT [ARGUMENTS...]
set -uo pipefail
readonly SKIP_STATUS=77
wine=${ZARNOVA_WINE:-/usr/lib/wine/wine64}
server=$(dirname "$wine")/wineserver
if [[ ! -x "$wine" || ! -x "$server" ]]; then
  echo "SKIP: no Wine at $wine (Debian's wine64)"
  exit "$SKIP_STATUS"
fi
bash "$@"
status=$?
WINEPREFIX=${ZARNOVA_WINE_PREFIX:?} "$server" -k 2>/dev/null
exit "$status"
