#!/usr/bin/env bash
# Builds and runs every test (QtTest executables under ctest, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${VEL_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
