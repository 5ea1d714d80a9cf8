#!/usr/bin/env bash
# The libretro core built for Windows stands alone and shows only its entry
# points: every DLL it imports is one of Windows' own (no MinGW runtime, no
# sound library beside it), and every name it exports is retro_*, the whole
# libretro API among them.
#
#   libretro_dll.sh OBJDUMP zarnova_libretro.dll
set -uo pipefail
objdump=${1:?"the MinGW objdump is the first argument"}
dll=${2:?"the core's DLL is the second argument"}
headers=$("$objdump" -p "$dll") || exit 1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

imports=$(sed -nE 's/^\s*DLL Name: (.*)$/\1/p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
echo "-- imports: $(tr '\n' ' ' <<<"$imports")"
[[ -n "$imports" ]] || fail "no imports read from $dll"
while read -r name; do
  [[ -z "$name" ]] && continue
  case "$name" in
    kernel32.dll | user32.dll | advapi32.dll | shlwapi.dll | msvcrt.dll | shell32.dll | ole32.dll) ;;
    api-ms-win-crt-*.dll | ucrtbase.dll) ;;
    *) fail "imports $name, which Windows does not have" ;;
  esac
done <<<"$imports"

# The export table: "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && /^[ \t]*\[ *[0-9]+\]/ { print $NF; next } on { on = 0 }' \
  <<<"$headers")
echo "-- $(wc -l <<<"$exports") exports"
[[ -n "$exports" ]] || fail "no exports read from $dll"
while read -r name; do
  [[ "$name" == retro_* ]] || fail "exports $name"
done <<<"$exports"
for needed in retro_init retro_run retro_serialize retro_unserialize retro_serialize_size \
  retro_load_game retro_api_version retro_set_environment retro_get_system_info; do
  grep -qx "$needed" <<<"$exports" || fail "does not export $needed"
done
((failures == 0)) || exit 1
echo "-- $dll imports only Windows' DLLs and exports only retro_*"
