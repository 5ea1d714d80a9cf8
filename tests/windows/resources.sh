#!/usr/bin/env bash
# Each Windows program carries what Explorer, the taskbar and the Properties
# window read from it, as the resource compiler reads it back:
# - the game's icon at every size Windows shows (16 to 256 pixels);
# - version information naming the program, its file and the version;
# - a manifest making it per-monitor DPI-aware with UTF-8 as its code page.
#
#   resources.sh WINDRES VERSION PROGRAM.exe...
set -uo pipefail
windres=${1:?"the resource compiler is the first argument"}
version=${2:?"the version is the second argument"}
shift 2
readonly SIZES="16 24 32 48 64 256"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The sizes of a group icon's entries, from windres's lines such as
#   "\020\020\000\000", 1, 32, 0x468L, 1,  /* Element no 1.  */
# (an octal width and height; 0 stands for 256).
iconSizes() {
  sed -n '/RT_GROUP_ICON/,/^END/p' <<<"$1" | sed -nE 's/^ *"\\([0-7]{3})\\([0-7]{3}).*Element no.*/\1 \2/p' |
    while read -r width height; do
      width=$((8#$width)) height=$((8#$height))
      ((width == 0)) && width=256
      ((height == 0)) && height=256
      ((width == height)) && echo "$width" || echo "${width}x$height"
    done | sort -n | tr '\n' ' ' | sed 's/ $//'
}

for program in "$@"; do
  name=$(basename "$program" .exe)
  rc=$("$windres" -J coff -O rc -i "$program" 2>&1) || {
    fail "$name: windres cannot read its resources: $rc"
    continue
  }
  sizes=$(iconSizes "$rc")
  [[ "$sizes" == "$SIZES" ]] || fail "$name: icons of sizes '$sizes', not '$SIZES'"
  grep -q '1 ICON\|RT_ICON' <<<"$rc" || fail "$name: no icon"
  for value in "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" \
    "ProductName\", \"ZARNOVA\"" "OriginalFilename\", \"$name.exe\"" \
    "InternalName\", \"$name\"" "FileDescription\", \"ZARNOVA"; do
    grep -qF "VALUE \"$value" <<<"$rc" || fail "$name: no version value $value"
  done
  manifest=$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$rc")
  for setting in '>PerMonitorV2, PerMonitor</dpiAwareness>' '>true/pm</dpiAware>' \
    '>UTF-8</activeCodePage>' 'level=""asInvoker""'; do
    grep -qF "$setting" <<<"$manifest" || fail "$name: the manifest lacks $setting"
  done
  echo "-- $name: icons $sizes, version $version, manifest DPI-aware and UTF-8"
done
((failures == 0))
