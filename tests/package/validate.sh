#!/usr/bin/env bash
# Checks the unpacked Debian packages as a packager would: every file in its
# place as Debian lays out games (nothing in /usr/bin, no file in both
# packages, a manual page for every program), the icons of the sizes their
# folders say with a transparent margin and compressed, the copyright in
# Debian's machine-readable format, the desktop entry, the AppStream metadata
# and the manual pages through their validators, and lintian with no warning
# and no hardening tag.
#
#   validate.sh OUT APP_ID SOURCE_DIR     (OUT made by build.sh)
set -uo pipefail
out=$(realpath "${1:?"the package folder is the first argument"}")
app_id=${2:?"the AppStream id is the second argument"}
source_dir=${3:?"the source folder is the third argument"}
root=$out/root
tools_root=$out/tools-root
debs=("$out"/zarnova_*.deb)
game_deb=${debs[0]}
debs=("$out"/zarnova-tools_*.deb)
tools_deb=${debs[0]}
readonly CONVERT=/usr/bin/convert
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
note() { echo "-- $*"; }
[[ -f "$game_deb" && -f "$tools_deb" && -d "$root" && -d "$tools_root" ]] ||
  { echo "FAIL: no packages in $out (package.build first)" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli lintian man "$CONVERT"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

note "files in their places: the game in /usr/games, its data in /usr/share/games"
for file in usr/games/zarnova usr/libexec/zarnova/zarnova usr/share/games/zarnova/foell.bmp \
  usr/share/applications/zarnova.desktop "usr/share/metainfo/$app_id.metainfo.xml" \
  usr/share/doc/zarnova/copyright usr/share/doc/zarnova/changelog.gz \
  usr/share/man/man6/zarnova.6.gz; do
  [[ -e "$root/$file" ]] || fail "zarnova: /$file is missing"
done
for file in usr/games/zarnova-sim usr/games/zarnova-soak usr/games/zarnova-demo \
  usr/share/doc/zarnova-tools/copyright usr/share/doc/zarnova-tools/changelog.gz; do
  [[ -e "$tools_root/$file" ]] || fail "zarnova-tools: /$file is missing"
done
sounds=$(find "$root/usr/share/games/zarnova/hangok" -type f 2>/dev/null | wc -l)
[[ "$sounds" == 6 ]] || fail "/usr/share/games/zarnova/hangok holds $sounds files, not the six sounds"
for folder in "$root" "$tools_root"; do
  [[ ! -e "$folder/usr/bin" ]] || fail "a package has /usr/bin: $(ls "$folder/usr/bin")"
  while read -r program; do
    [[ -x "$program" ]] || fail "${program#"$folder"} is not executable"
  done < <(find "$folder/usr/games" "$folder/usr/libexec" ! -type d 2>/dev/null)
  # Every program has its manual page in the same package, and every page a program.
  programs=$(find "$folder/usr/games" ! -type d -printf '%f\n' | sort)
  pages=$(find "$folder/usr/share/man/man6" -name '*.6.gz' -printf '%f\n' | sed 's/\.6\.gz$//' | sort)
  [[ "$programs" == "$pages" ]] ||
    fail "programs and manual pages differ: $(diff <(echo "$programs") <(echo "$pages") | grep '^[<>]')"
done
filesOf() { (cd "$1" && find . ! -type d | sort); }
shared=$(comm -12 <(filesOf "$root") <(filesOf "$tools_root"))
[[ -z "$shared" ]] || fail "files in both packages (dpkg would refuse the second): $shared"

note "icons: compressed PNG of their folder's size, transparent corners and margin, the sprites' green"
for size in 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/zarnova.png
  if [[ ! -f "$icon" ]]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  read -r width height <<<"$("$CONVERT" "$icon" -format '%w %h' info:)"
  [[ "$width x $height" == "$size x $size" ]] || fail "the $size icon is $width x $height"
  # Mostly transparent, with few colours: deflated, it is a small part of its
  # four bytes a pixel (stored blocks would take all of them and more).
  bytes=$(stat -c %s "$icon")
  echo "   ${size}x${size}: $bytes bytes"
  ((bytes * 4 < size * size * 4)) || fail "the $size icon ($bytes bytes) is not compressed"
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

note "copyright: Debian's machine-readable format, MIT (Expat) for every file of ours"
for folder in "$root/usr/share/doc/zarnova" "$tools_root/usr/share/doc/zarnova-tools"; do
  cmp -s "$folder/copyright" "$source_dir/packaging/copyright" ||
    fail "${folder#"$out"}/copyright is not packaging/copyright"
done
# Paragraphs apart: the header names the format; each Files paragraph has a
# Copyright and a License; each licence named has its text, in its own
# paragraph or under its Files paragraph.
problems=$(awk '
  function endParagraph() {
    if (files && !(copyright && license)) print "the Files paragraph " files " lacks Copyright or License"
    if (license && files && !text) named[license] = 1
    if (license && text) defined[license] = 1
    files = copyright = license = text = ""
  }
  NR == 1 && !/^Format: https:\/\/www\.debian\.org\/doc\/packaging-manuals\/copyright-format\/1\.0\/$/ {
    print "the first line is not the Format line"
  }
  /^$/ { endParagraph(); next }
  /^Files:/ { files = $2 }
  /^Copyright:/ { copyright = 1 }
  /^License:/ { license = $2; field = "License"; next }
  /^[A-Za-z-]+:/ { field = ""; next }
  /^ / && field == "License" { text = 1 }
  END {
    endParagraph()
    for (name in named) if (!defined[name]) print "the licence " name " has no text"
  }
' "$source_dir/packaging/copyright")
[[ -z "$problems" ]] || fail "packaging/copyright: $problems"
grep -qzP 'Files: \*\nCopyright: [^\n]*ZARNOVA developers\nLicense: Expat\n' \
  "$source_dir/packaging/copyright" || fail "packaging/copyright does not put every file under Expat"
grep -qzP 'Files: SDL2\.dll\n[^\n]*\nLicense: Zlib\n[\s\S]*Files: SDL2_mixer\.dll\n[^\n]*\nLicense: Zlib\n' \
  "$source_dir/packaging/copyright" || fail "packaging/copyright has no zlib paragraphs for SDL2 and SDL2_mixer"

note "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/zarnova.desktop" ||
  fail "desktop-file-validate found faults"
grep -q '^Comment\[hu\]=.*[őűáéíóöüú]' "$root/usr/share/applications/zarnova.desktop" ||
  fail "the Hungarian comment has no accented letters"
grep -q '^Icon=zarnova$' "$root/usr/share/applications/zarnova.desktop" ||
  fail "the desktop entry does not name the zarnova icon"

note "appstreamcli validate --pedantic --no-net (no network here: it would try the screenshot addresses)"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
status=$?
echo "$report"
# One pedantic hint is kept on purpose: the id's capital (io.github.zarnova.Zarnova,
# reverse DNS with the application's name as Flathub spells ids) is the one
# software centres already know the game by; changing an id makes it another
# application to them.
issues=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v "^P: $app_id:[0-9]*: cid-contains-uppercase-letter ")
if ((status != 0)) || [[ -n "$issues" ]]; then
  fail "appstreamcli found issues: $issues"
fi
grep -q "<launchable type=\"desktop-id\">zarnova.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch zarnova.desktop"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo has no project_license MIT"
for control in keyboard gamepad; do
  grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not name the $control"
done

note "manual pages: man reads each without a warning (and those of programs not built yet)"
mkdir -p "$out/man"
for template in "$source_dir"/packaging/man/*.6.in; do
  page=$(basename "$template" .in)
  [[ -e "$root/usr/share/man/man6/$page.gz" || -e "$tools_root/usr/share/man/man6/$page.gz" ]] ||
    sed 's/@PROJECT_VERSION@/0/' "$template" >"$out/man/$page"
done
for page in "$root"/usr/share/man/man6/*.6.gz "$tools_root"/usr/share/man/man6/*.6.gz "$out"/man/*.6; do
  [[ -e "$page" ]] || continue
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$(basename "$page"): $warnings"
  LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | grep -q '^NAME' || fail "$(basename "$page") has no NAME"
done

note "lintian (errors and warnings fail the test, and so does any hardening tag; notes are listed)"
for deb in "$game_deb" "$tools_deb"; do
  log=$out/lintian-$(basename "$deb" .deb).log
  lintian --fail-on error,warning --display-info "$deb" 2>&1 | grep -v '^running with root privileges' |
    tee "$log"
  [[ ${PIPESTATUS[0]} == 0 ]] || fail "lintian reported errors or warnings for $(basename "$deb")"
  ! grep -q ' hardening-' "$log" || fail "lintian found binaries without hardening in $(basename "$deb")"
done

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "passed"
