#!/usr/bin/env bash
# Sets up, builds (Release) and plays ZARNOVA.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarnova zarnova-sim zarnova_assets
cd build
exec ./zarnova
