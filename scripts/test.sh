#!/usr/bin/env bash
# Builds every configuration once and runs the whole test suite: an optimised
# build (tests and benchmarks) and a build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Every unit is also compiled with clang (syntax
# only), so code that either compiler rejects fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export TZ=UTC LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
echo "== clang syntax check"
scripts/clang-check.sh build/release "$jobs"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLANOR_SANITIZE=ON -DPELLANOR_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests (optimised build)"
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 300
echo "== tests (address and undefined-behaviour sanitizers)"
ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 600
