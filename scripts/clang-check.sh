#!/usr/bin/env bash
# Compiles every unit of a built folder (default build/release) again with
# clang, syntax only, with the build's own flags and warnings as errors: code
# that one of the two compilers rejects fails here.
#   scripts/clang-check.sh [build folder] [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
jobs=${2:-$(nproc)}
clangxx=$(command -v clang++ || true)
if [ -z "$clangxx" ]; then
    echo "clang++ not found (scripts/deps.sh installs it)" >&2
    exit 1
fi
cmake -DBUILD_DIR="$build" -DCLANGXX="$clangxx" -P scripts/clang-check.cmake
ninja -C "$build/clang-check" -j "$jobs" -k 0
