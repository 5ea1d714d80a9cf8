#!/usr/bin/env bash
# Checks the unpacked Debian package as a packager would: every file in its
# place, the icons of the sizes their folders say with a transparent margin,
# the desktop entry, the AppStream metadata and the manual pages through their
# validators, and lintian with no error.
#
#   validate.sh OUT APP_ID SOURCE_DIR     (OUT made by build.sh)
set -uo pipefail
out=$(realpath "${1:?"the package folder is the first argument"}")
app_id=${2:?"the AppStream id is the second argument"}
source_dir=${3:?"the source folder is the third argument"}
root=$out/root
deb=$(ls "$out"/zarnova_*.deb 2>/dev/null | head -n 1)
readonly CONVERT=/usr/bin/convert
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
note() { echo "-- $*"; }
[[ -f "$deb" && -d "$root" ]] || { echo "FAIL: no package in $out (package.build first)" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli lintian man "$CONVERT"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

note "files in their places"
for file in usr/bin/zarnova usr/bin/zarnova-sim usr/bin/zarnova-soak \
  usr/libexec/zarnova/zarnova usr/share/zarnova/foell.bmp \
  usr/share/applications/zarnova.desktop "usr/share/metainfo/$app_id.metainfo.xml" \
  usr/share/doc/zarnova/copyright usr/share/doc/zarnova/changelog.gz \
  usr/share/man/man6/zarnova.6.gz usr/share/man/man6/zarnova-sim.6.gz \
  usr/share/man/man6/zarnova-soak.6.gz; do
  [[ -e "$root/$file" ]] || fail "/$file is missing"
done
sounds=$(ls "$root/usr/share/zarnova/hangok" 2>/dev/null | wc -l)
[[ "$sounds" == 6 ]] || fail "/usr/share/zarnova/hangok holds $sounds files, not the six sounds"
for program in usr/bin/zarnova usr/libexec/zarnova/zarnova usr/bin/zarnova-sim; do
  [[ -x "$root/$program" ]] || fail "/$program is not executable"
done

note "icons: PNG of their folder's size, transparent corners and margin, the sprites' green"
for size in 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/zarnova.png
  if [[ ! -f "$icon" ]]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  read -r width height <<<"$("$CONVERT" "$icon" -format '%w %h' info:)"
  [[ "$width x $height" == "$size x $size" ]] || fail "the $size icon is $width x $height"
  # The opaque part sits inside the margin: its bounding box keeps clear of the edges.
  box=$("$CONVERT" "$icon" -alpha extract -threshold 0 -format '%@' info:)
  read -r bw bh bx by <<<"$(sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/' <<<"$box")"
  margin=$((size / 16))
  ((bx >= margin && by >= margin && bx + bw <= size - margin && by + bh <= size - margin)) ||
    fail "the $size icon's picture ($box) reaches into its ${margin}-pixel margin"
  ((bw * 2 >= size && bh * 2 >= size)) || fail "the $size icon's picture ($box) is too small"
  corner=$("$CONVERT" "$icon" -format '%[fx:int(255*p{0,0}.a)]' info:)
  [[ "$corner" == 0 ]] || fail "the $size icon's corner is not transparent (alpha $corner)"
  green=$("$CONVERT" "$icon" -alpha off -fuzz 20% -fill black +opaque '#00FF00' \
    -fill white -opaque '#00FF00' -format '%[fx:int(mean*w*h+0.5)]' info:)
  ((green * 10 >= bw * bh)) || fail "the $size icon shows too little of the sprites' green ($green)"
done

note "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/zarnova.desktop" ||
  fail "desktop-file-validate found faults"
grep -q '^Comment\[hu\]=.*[őűáéíóöüú]' "$root/usr/share/applications/zarnova.desktop" ||
  fail "the Hungarian comment has no accented letters"
grep -q '^Icon=zarnova$' "$root/usr/share/applications/zarnova.desktop" ||
  fail "the desktop entry does not name the zarnova icon"

note "appstreamcli validate --no-net (no network here: it would try the screenshot addresses)"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli found faults"
grep -q "<launchable type=\"desktop-id\">zarnova.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch zarnova.desktop"

note "manual pages: man reads each without a warning (and those of programs not built yet)"
mkdir -p "$out/man"
for template in "$source_dir"/packaging/man/*.6.in; do
  page=$(basename "$template" .in)
  [[ -e "$root/usr/share/man/man6/$page.gz" ]] || sed 's/@PROJECT_VERSION@/0/' "$template" >"$out/man/$page"
done
for page in "$root"/usr/share/man/man6/*.6.gz "$out"/man/*.6; do
  [[ -e "$page" ]] || continue
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$(basename "$page"): $warnings"
  LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | grep -q '^NAME' || fail "$(basename "$page") has no NAME"
done

note "lintian (errors fail the test; warnings are listed)"
lintian --fail-on error --display-level '>=warning' "$deb" | tee "$out/lintian.log"
[[ ${PIPESTATUS[0]} == 0 ]] || fail "lintian reported errors"

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "passed"
