#!/usr/bin/env bash
# Runs one file of the browser tests (node's test runner, Chromium through
# playwright-core) against the page in ZARNOVA_WEB_BUILD. Reports itself
# skipped (77) when node, Chromium or the driver is missing: scripts/setup.sh
# test installs them. The test command sets ZARNOVA_WEB_REQUIRED, and then a
# missing piece fails the test instead.
set -euo pipefail
readonly SKIPPED=77
cd "$(dirname "$0")"
missing() {
  if [[ -n "${ZARNOVA_WEB_REQUIRED:-}" ]]; then
    echo "FAIL: $1"
    exit 1
  fi
  echo "SKIP: $1"
  exit $SKIPPED
}
command -v node >/dev/null || missing "node is not installed"
[[ -x "${ZARNOVA_CHROMIUM:-/usr/bin/chromium}" ]] || missing "chromium is not installed"
[[ -d node_modules/playwright-core ]] ||
  missing "no playwright-core in tests/web/node_modules (scripts/setup.sh test)"
exec node --test "$@"
