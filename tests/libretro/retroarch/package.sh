#!/usr/bin/env bash
# The package libretro-zarnova: lintian has no error or warning for it, it
# holds the core, its info file, its metadata and the copyright where Debian
# keeps them, depends on a frontend, and, unpacked into a scratch root,
# RetroArch finds the core there and its info file beside it: it offers save
# states (which it refuses a core without its info file), and one made
# through its network commands is written.
# package.sh BUILD SOURCE PACKAGE_OUT (PACKAGE_OUT: where package.build put it)
source "$(dirname "$0")/lib.sh"
debs=("$3"/libretro-zarnova_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no libretro-zarnova package in $3"
[[ $(dpkg-deb --field "$deb" Section) == games ]] || fail "not in section games"
dpkg-deb --field "$deb" Depends | grep -q '^retroarch | libretro-frontend' ||
  fail "does not depend on retroarch | libretro-frontend"
lintian --fail-on error,warning "$deb" >"$3/lintian-libretro.log" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$3/lintian-libretro.log")"
ra_setup
root=$RA/root
dpkg-deb -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
core=$root/usr/lib/$multiarch/libretro/zarnova_libretro.so
for file in "$core" "$root/usr/share/libretro/info/zarnova_libretro.info" \
  "$root/usr/share/metainfo/io.github.zarnova.Zarnova.Libretro.metainfo.xml" \
  "$root/usr/share/doc/libretro-zarnova/copyright"; do
  [[ -f $file ]] || fail "the package lacks ${file#"$root"}"
done
port=$(ra_port)
sed -i "/^libretro_directory = /d; /^libretro_info_path = /d" "$RA/retroarch.cfg"
cat >>"$RA/retroarch.cfg" <<CFG
libretro_directory = "$root/usr/lib/$multiarch/libretro"
libretro_info_path = "$root/usr/share/libretro/info"
network_cmd_enable = "true"
network_cmd_port = "$port"
CFG
CORE=$core
ra_start "$RA/log" --max-frames=400
ra_wait_for_pass "$RA/log" 100
ra_send "$port" SAVE_STATE
wait "$RA_PID" || fail "RetroArch ended with status $? (see $RA/log)"
grep -q "does not support save states" "$RA/log" && fail "RetroArch did not find the info file"
ls "$RA"/states/*.state* >/dev/null 2>&1 || fail "no state was saved (see $RA/log)"
ra_private
echo "retroarch.package: lintian-clean; RetroArch finds the core and its info file in the package"
