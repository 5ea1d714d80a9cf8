#!/usr/bin/env bash
# The test frontend's suite built for Windows, under Wine, on the DLL: all
# but the whole golden games (windows.libretro plays them through the DLL)
# and the comparison of the core's MP3 decoding with the desktop's (the
# Windows SDL2_mixer decodes MP3 with dr_mp3, which Linux's does not).
#
#   libretro_suite.sh ZARNOVA-LIBRETRO-TESTS.exe
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
suite=${1:?"zarnova-libretro-tests.exe is the first argument"}
# Run where the tests' relative names (hangok\..., the assets) are found.
cd "$(dirname "$suite")/../.." || exit 1
"$here/wine.sh" "$suite" --gtest_filter=-*LibretroGolden*:LibretroMixer.DecodesTheEffectsAsTheDesktopDoes 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
