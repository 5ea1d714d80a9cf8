#!/usr/bin/env bash
# Runs one file of the browser tests (node's test runner, Chromium through
# playwright-core) against the page in ZARNOVA_WEB_BUILD. Reports itself
# skipped (77) when node, Chromium or the driver is missing: scripts/setup.sh
# test installs them.
set -euo pipefail
readonly SKIPPED=77
cd "$(dirname "$0")"
command -v node >/dev/null || { echo "SKIP: node is not installed"; exit $SKIPPED; }
[[ -x "${ZARNOVA_CHROMIUM:-/usr/bin/chromium}" ]] || { echo "SKIP: chromium is not installed"; exit $SKIPPED; }
[[ -d node_modules/playwright-core ]] ||
  { echo "SKIP: no playwright-core in tests/web/node_modules (scripts/setup.sh test)"; exit $SKIPPED; }
exec node --test "$@"
