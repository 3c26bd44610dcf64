#!/usr/bin/env bash
# Builds every configuration once and runs the whole test suite: an optimised
# build with gcc (tests and benchmarks) and a build with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (tests and benchmarks), so
# every unit is compiled by both compilers and code that either rejects fails
# the run. Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export TZ=UTC LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLANOR_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
# A sanitizer folder configured with another compiler is made anew.
if [ -f build/asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/asan/CMakeCache.txt; then
    rm -rf build/asan
fi
CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLANOR_SANITIZE=ON -DPELLANOR_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests (optimised build)"
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 300
echo "== tests (address and undefined-behaviour sanitizers)"
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 900
