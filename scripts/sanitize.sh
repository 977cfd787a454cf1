#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $VEL_ASAN_BUILD_DIR) and runs all of it, with leak
# checking. Kept lean for CI: -O1, no benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null

build_dir=${VEL_ASAN_BUILD_DIR:-build-asan}
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DVEL_SANITIZE=ON -DVEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
# A smaller quarantine keeps the million-definition case near 2.7 GB.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64:malloc_context_size=10
# print_suppressions=0: tests that expect a silent stderr from a tool they run.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Instrumented frames are larger; the deep-nesting cases want room.
ulimit -s 65536 2>/dev/null || ulimit -s unlimited 2>/dev/null || true
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
