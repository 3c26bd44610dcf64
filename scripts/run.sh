#!/usr/bin/env bash
# Builds Pellanor and starts it from its build folder, beside devices.dev.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target pellanor
cd build/release
exec ./pellanor "$@"
