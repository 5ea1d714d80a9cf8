#!/usr/bin/env bash
# Cross-builds ZARNOVA for another CPU on Debian 12 with Debian's cross
# compilers, into build-cross-ARCH/, and with --test proves under qemu that
# it plays exactly as x86-64 does (see docs/cpus.md).
#
#   ./cross.sh ARCH [--test|--package]     ARCH: aarch64 armhf i686 s390x riscv64
#
# aarch64, armhf and i686 get the game, its tools and the libretro core, built
# over a private root of Debian's arm64, armhf or i386 packages (SDL2,
# SDL2_mixer, libpng, libsndfile...),
# made once per build folder by mmdebstrap from Debian's archive, which apt
# checks against Debian's keys; the build machine's own packages and apt
# configuration are not touched. s390x and riscv64 get the headless tools,
# over the cross compiler's own C and C++ libraries alone.
#
# --package (aarch64, armhf, i686) also makes the Debian packages, one for
# each component CPack makes (zarnova_VERSION_arm64.deb, zarnova-tools_...),
# into build-cross-ARCH/debs/, checks them with lintian, and runs the tools
# unpacked from them under qemu.
#
# --test builds only what the proofs need and runs them, in parallel:
# - the floating-point rules on every compile line and in the core's code;
# - every golden demo verified by that CPU's zarnova-demo;
# - a 12,000-pass scripted game and a boss duel, whose dumps (the World after
#   every pass) and screenshots must equal x86-64's byte for byte;
# - for aarch64, every golden demo played through the arm64 libretro core by
#   the core's test frontend, and the game itself started under qemu on Xvfb,
#   its title shown.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: $0 aarch64|armhf|i686|s390x|riscv64 [--test|--package]" >&2
  exit 2
}
arch=${1:-}
run_tests=0
make_packages=0
case "${2:-}" in
  --test) run_tests=1 ;;
  --package) make_packages=1 ;;
  "") ;;
  *) usage ;;
esac
# Debian's name of the architecture (for the root), the cross compilers'
# triplet, qemu's program.
case "$arch" in
  aarch64) debian_arch=arm64 triplet=aarch64-linux-gnu qemu=qemu-aarch64-static ;;
  armhf) debian_arch=armhf triplet=arm-linux-gnueabihf qemu=qemu-arm-static ;;
  i686) debian_arch=i386 triplet=i686-linux-gnu qemu=qemu-i386-static ;;
  s390x) debian_arch="" triplet=s390x-linux-gnu qemu=qemu-s390x-static ;;
  riscv64) debian_arch="" triplet=riscv64-linux-gnu qemu=qemu-riscv64-static ;;
  *) usage ;;
esac
[[ $# -le 2 ]] || usage
if ((make_packages)) && [[ -z $debian_arch ]]; then
  echo "cross: $arch is built without the game's libraries, so it has no packages" >&2
  exit 2
fi

readonly BUILD=build-cross-$arch
readonly HOST_BUILD=build-cross-host
jobs=$(nproc)

scripts/setup.sh "$( ((run_tests)) && echo cross-test || echo cross)"
if ((make_packages)); then scripts/setup.sh cross-package; fi
mkdir -p "$BUILD"

# ---- the root of the target's libraries, once per build folder ---------------
# What the root holds: the libraries the game and the libretro core link and
# their headers, the C and C++ libraries, the header-only libraries the build
# finds by their CMake files, and GoogleTest for the core's test frontend.
# Taken from Debian 12 with its updates and security fixes.
readonly ROOT_PACKAGES=libc6-dev,libstdc++-12-dev,libsdl2-dev,libsdl2-mixer-dev,libpng-dev,libasound2-dev,nlohmann-json3-dev,libcli11-dev,retroarch-dev,libsndfile1-dev,libsamplerate0-dev,libgtest-dev
readonly MIRROR=${ZARNOVA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
readonly SECURITY_MIRROR=${ZARNOVA_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
readonly KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
root=""
if [[ -n $debian_arch ]]; then
  root=$PWD/$BUILD/root
  sources=(
    "deb [signed-by=$KEYRING] $MIRROR bookworm main"
    "deb [signed-by=$KEYRING] $MIRROR bookworm-updates main"
    "deb [signed-by=$KEYRING] $SECURITY_MIRROR bookworm-security main"
  )
  # The packages' files stay in the root's apt cache, for its package
  # database (below).
  wanted="$debian_arch $ROOT_PACKAGES ${sources[*]} with its packages"
  if [[ ! -d $root || "$(cat "$BUILD/root.stamp" 2>/dev/null)" != "$wanted" ]]; then
    echo "cross: a root of Debian 12's $debian_arch packages in $root"
    rm -rf "$root" "$root.part" "$BUILD/root.stamp"
    # The packages are only unpacked (nothing of theirs is run), and apt
    # checks every index and package against Debian's archive keys alone.
    mmdebstrap --quiet --variant=extract --architectures="$debian_arch" \
      --keyring="$KEYRING" --include="$ROOT_PACKAGES" --skip=cleanup/apt/cache \
      bookworm "$root.part" "${sources[@]}"
    # Links that name their target from / would lead out of the root into the
    # build machine's own files: each is made relative, within the root.
    find "$root.part/lib" "$root.part/usr/lib" -type l -lname '/*' -print0 |
      while IFS= read -r -d '' link; do
        ln -sfn --relative "$root.part$(readlink "$link")" "$link"
      done
    mv "$root.part" "$root"
    echo "$wanted" >"$BUILD/root.stamp"
  fi
fi

# ---- the build --------------------------------------------------------------
# The tests are configured only where a proof runs one of them: the libretro
# core's test frontend, for aarch64.
tests=OFF
((run_tests)) && [[ $arch == aarch64 ]] && tests=ON
cmake --no-warn-unused-cli -S . -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$arch.cmake" \
  -DZARNOVA_CROSS_ROOT="$root" -DCMAKE_BUILD_TYPE=Release -DZARNOVA_TESTS="$tests" \
  -DZARNOVA_BENCH=OFF ${ZARNOVA_WERROR:+-DZARNOVA_WERROR="$ZARNOVA_WERROR"} >/dev/null
# dpkgDatabase: a package database of what the root holds, in ROOT.dpkg, as
# dpkg would keep it had it installed the root's packages there (their
# control fields, file lists under the root's path, symbols and shlibs
# files), for dpkg-shlibdeps to find which package each library comes from
# and the versions its symbols need. Once per root.
dpkgDatabase() {
  local db=$root.dpkg deb package name control
  [[ "$(cat "$db/stamp" 2>/dev/null)" == "$(cat "$BUILD/root.stamp")" ]] && return 0
  echo "cross: the package database of $root"
  rm -rf "$db"
  mkdir -p "$db/info" "$db/updates" "$db/triggers"
  echo 1 >"$db/info/format"
  echo "$debian_arch" >"$db/arch"
  : >"$db/status"
  control=$(mktemp -d)
  for deb in "$root"/var/cache/apt/archives/*.deb; do
    package=$(dpkg-deb --field "$deb" Package)
    name=$package
    [[ $(dpkg-deb --field "$deb" Multi-Arch) == same ]] && name=$package:$debian_arch
    { dpkg-deb --field "$deb" && echo "Status: install ok installed" && echo; } >>"$db/status"
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' -e '/^$/d' \
      -e "s|^|$root|" >"$db/info/$name.list"
    rm -rf "${control:?}"/*
    dpkg-deb --control "$deb" "$control"
    for part in symbols shlibs; do
      [[ ! -f $control/$part ]] || cp "$control/$part" "$db/info/$name.$part"
    done
  done
  rm -rf "$control"
  cp "$BUILD/root.stamp" "$db/stamp"
}

if ((make_packages)); then
  cmake --build "$BUILD" -j "$jobs"
  dpkgDatabase
  rm -rf "$BUILD/debs"
  (cd "$BUILD" && cpack -G DEB -B "$PWD/debs" >cpack.log 2>&1) || {
    cat "$BUILD/cpack.log" >&2
    exit 1
  }
  rm -rf "$BUILD/debs/_CPack_Packages"
  debs=("$BUILD"/debs/*.deb)
  [[ -f ${debs[0]} ]] || {
    echo "cross: cpack made no package" >&2
    exit 1
  }
  for deb in "${debs[@]}"; do
    [[ $(dpkg-deb --field "$deb" Architecture) == "$debian_arch" && $deb == *_"$debian_arch".deb ]] || {
      echo "cross: $deb is not a package for $debian_arch" >&2
      exit 1
    }
    lintian --fail-on error,warning "$deb" >"$BUILD/lintian.log" 2>&1 || {
      grep -v '^running with root privileges' "$BUILD/lintian.log" >&2
      echo "cross: lintian finds fault with $(basename "$deb")" >&2
      exit 1
    }
  done
  # The tools unpacked from the packages, under qemu over the root: a golden
  # demo verified, and the boss picture read from the game's data folder.
  unpacked=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-cross-debs.XXXXXX")
  trap 'rm -rf "$unpacked"' EXIT
  for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$unpacked"; done
  "$qemu" -L "$root" "$unpacked/usr/games/zarnova-demo" verify tests/golden/boss.zdm
  (cd "$unpacked/usr/share/games/zarnova" && "$qemu" -L "$root" "$unpacked/usr/games/zarnova-sim" \
    --seed 1 --passes 2 --level 6 --shot "2:$unpacked/boss.bmp") 2>"$unpacked/sim.err" &&
    [[ ! -s $unpacked/sim.err ]] || {
    cat "$unpacked/sim.err" >&2
    echo "cross: the packaged zarnova-sim did not run whole" >&2
    exit 1
  }
  echo "cross: $arch packages in $BUILD/debs/: $(cd "$BUILD/debs" && echo *.deb)"
  exit 0
fi
if ((!run_tests)); then
  cmake --build "$BUILD" -j "$jobs"
  echo "cross: $arch programs in $BUILD/"
  exit 0
fi
targets=(zarnova-sim zarnova-demo zarnova_assets)
[[ $arch == aarch64 ]] && targets+=(zarnova zarnova-libretro-tests)
cmake --build "$BUILD" -j "$jobs" --target "${targets[@]}"

# ---- the proofs --------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnova-cross-$arch.XXXXXX")
trap 'rm -rf "$work"' EXIT
proof_failed=0
say_failed() {
  echo "cross: $arch: FAILED: $*" >&2
  proof_failed=1
}

echo "cross: $arch: the floating-point rules"
fp_flags="-ffp-contract=off"
probe_flags="-O2;-ffp-contract=fast"
case $arch in
  i686)
    fp_flags+=";-msse2;-mfpmath=sse"
    probe_flags+=";-msse2;-mfpmath=sse;-mfma"
    ;;
  armhf) probe_flags+=";-mfpu=vfpv4" ;;
esac
processor=$(sed -n 's/^set(CMAKE_SYSTEM_PROCESSOR \(.*\))$/\1/p' "cmake/toolchain-$arch.cmake")
objects="$BUILD/libzarnova_core.a"
[[ ! -f $BUILD/zarnova_libretro.so ]] || objects+=";$BUILD/zarnova_libretro.so"
cmake -DCOMPILE_COMMANDS="$BUILD/compile_commands.json" "-DFLAGS=$fp_flags" \
  -DOBJDUMP="$triplet-objdump" -DPROCESSOR="$processor" -DOBJECTS="$objects" \
  -P tests/cpus/fp_rules.cmake || say_failed "the floating-point rules"
# The scan must see this CPU's fused instructions where contraction makes them.
if cmake -DPROBE=tests/cpus/fused_probe.cpp -DCXX="$triplet-g++" "-DPROBE_FLAGS=$probe_flags" \
  -DPROBE_DIR="$work/probe" -DOBJDUMP="$triplet-objdump" -DPROCESSOR="$processor" \
  -P tests/cpus/fp_rules.cmake >"$work/probe.log" 2>&1; then
  say_failed "the scan found no fused multiply-add in code compiled to have them"
fi

# x86-64's answers, from the build machine's own simulator.
cmake -S . -B "$HOST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNOVA_TESTS=OFF \
  -DZARNOVA_BENCH=OFF >/dev/null
cmake --build "$HOST_BUILD" -j "$jobs" --target zarnova-sim zarnova_assets >/dev/null

# The key scripts' --hold options, one word a line.
holdsOf() { sed -e '/^#/d' -e '/^$/d' -e 's/^/--hold\n/' "$1"; }
mapfile -t long_holds < <(holdsOf tests/cpus/fixtures/long_game.keys)
mapfile -t duel_holds < <(holdsOf tests/cpus/fixtures/boss_duel.keys)
# shotsInto OUT PASS...: the --shot options of those passes, into OUT/.
shotsInto() {
  local out=$1 pass
  shift
  for pass in "$@"; do printf -- '--shot\n%s:%s/%s.bmp\n' "$pass" "$out" "$pass"; done
}
# longGame OUT FOLDER SIM... and bossDuel OUT FOLDER SIM...: the game played by
# the simulator SIM (a program and the words before its options) in FOLDER,
# which holds foell.bmp; its dump and screenshots into OUT/.
longGame() {
  local out=$1 folder=$2 shots
  shift 2
  mkdir -p "$out"
  mapfile -t shots < <(shotsInto "$out" 1000 4000 7500 12000)
  cd "$folder" && "$@" --seed 2 --passes 12000 "${long_holds[@]}" --dump "$out/dump.jsonl" \
    "${shots[@]}"
}
bossDuel() {
  local out=$1 folder=$2 shots
  shift 2
  mkdir -p "$out"
  mapfile -t shots < <(shotsInto "$out" 500 1500 3000)
  cd "$folder" && "$@" --seed 6 --level 6 --passes 3000 "${duel_holds[@]}" \
    --dump "$out/dump.jsonl" "${shots[@]}"
}

# Every proof is a job of its own, run as many at once as there are
# processors; each leaves its output in NAME.log and its status in
# NAME.status.
proofs=()
prove() {
  local name=$1
  shift
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  (
    set +e
    "$@" >"$work/$name.log" 2>&1
    echo $? >"$work/$name.status"
  ) &
  proofs+=("$name")
}
qemu_root=${root:-/usr/$triplet}
target=("$qemu" -L "$qemu_root")
here=$PWD
echo "cross: $arch: the golden demos, a 12,000-pass game and a boss duel under qemu"
# The longest first, so that the processors stay busy to the end.
# The libretro core for this CPU, loaded by the test frontend built for it,
# plays each golden game as verify does (one test of the frontend's per demo).
coreGolden() {
  cd "$here/$BUILD" && "${target[@]}" tests/libretro/zarnova-libretro-tests \
    --gtest_filter="Golden/LibretroGolden.*/$1" && grep -q '^\[  PASSED  \] 1 test\.$' "$work/core-$1.log"
}
if [[ -x $BUILD/tests/libretro/zarnova-libretro-tests ]]; then
  for demo in tests/golden/*.zdm; do
    prove "core-$(basename "$demo" .zdm)" coreGolden "$(basename "$demo" .zdm)"
  done
fi
prove long-game longGame "$work/long-$arch" "$here/$BUILD" "${target[@]}" "$here/$BUILD/zarnova-sim"
prove boss-duel bossDuel "$work/duel-$arch" "$here/$BUILD" "${target[@]}" "$here/$BUILD/zarnova-sim"
prove long-game-x86-64 longGame "$work/long-host" "$here/$HOST_BUILD" "$here/$HOST_BUILD/zarnova-sim"
prove boss-duel-x86-64 bossDuel "$work/duel-host" "$here/$HOST_BUILD" "$here/$HOST_BUILD/zarnova-sim"
for demo in tests/golden/*.zdm; do
  prove "verify-$(basename "$demo" .zdm)" "${target[@]}" "$BUILD/zarnova-demo" verify "$demo"
done
wait
for name in "${proofs[@]}"; do
  if [[ $(cat "$work/$name.status" 2>/dev/null) != 0 ]]; then
    say_failed "$name:"
    sed 's/^/  /' "$work/$name.log" >&2
  fi
done
# compareGames GAME: this CPU's dump and screenshots against x86-64's.
compareGames() {
  local game=$1 file
  for file in "$work/$game-host"/*; do
    cmp -s "$file" "$work/$game-$arch/$(basename "$file")" ||
      say_failed "$game: $(basename "$file") differs from x86-64's"
  done
  echo "cross: $arch: $game: the World at every pass and the screenshots as on x86-64" \
    "($(wc -l <"$work/$game-host/dump.jsonl") passes, final hash" \
    "$(tail -n 1 "$work/$game-host/dump.jsonl" | sed 's/.*"hash":"\([0-9a-f]*\)".*/\1/'))"
}
compareGames long
compareGames duel
grep -h "every hash matches" "$work"/verify-*.log | sed "s/^/cross: $arch: /"
for log in "$work"/core-*.log; do
  [[ -f $log ]] || continue
  name=$(basename "$log" .log)
  grep -q '^\[  PASSED  \] 1 test\.$' "$log" &&
    echo "cross: $arch: the libretro core plays tests/golden/${name#core-}.zdm as verify does"
done

if [[ $arch == aarch64 ]]; then
  echo "cross: $arch: the game under qemu on Xvfb"
  tests/cpus/title_under_qemu.sh "$qemu" "$root" "$BUILD" || say_failed "the game's title under qemu"
fi
if ((proof_failed)); then
  echo "cross: $arch: a proof failed" >&2
  exit 1
fi
echo "cross: $arch: every proof passed"
