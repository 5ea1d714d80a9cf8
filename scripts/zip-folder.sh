#!/usr/bin/env bash
# Makes a zip that holds the same bytes whenever it is made from the same
# files: its entries in one order (by name, bytewise), each with the time
# SOURCE_DATE_EPOCH (the commit's time, so never the time of the build), no
# time zone in it (the zip's times are local ones: they are written in UTC),
# no owner, no access or change time, and each file read-only for all but its
# owner (read-write) or, when executable, runnable by all.
#
#   SOURCE_DATE_EPOCH=SECONDS scripts/zip-folder.sh ZIP FOLDER NAME...
#
# Each NAME is a file or folder inside FOLDER and is stored under that name,
# folders with every file in them; ZIP is made anew.
set -euo pipefail
usage="usage: SOURCE_DATE_EPOCH=SECONDS scripts/zip-folder.sh ZIP FOLDER NAME..."
(($# >= 3)) || {
  echo "$usage" >&2
  exit 2
}
epoch=${SOURCE_DATE_EPOCH:?"$usage"}
zip=$(realpath -m -- "$1")
folder=$2
shift 2
# The files are copied, so that the times and modes set here touch nothing of
# the build.
copy=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-zip.XXXXXX")
trap 'rm -rf "$copy"' EXIT
(cd "$folder" && cp -r --parents -- "$@" "$copy/")
cd "$copy"
find "$@" -type f -print0 | while IFS= read -r -d '' file; do
  if [[ -x "$file" ]]; then chmod 755 "$file"; else chmod 644 "$file"; fi
  touch -h -d "@$epoch" "$file"
done
rm -f -- "$zip"
# -X: no extra fields (owners, UTC times); -D: no folder entries.
find "$@" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 "$zip" -@
