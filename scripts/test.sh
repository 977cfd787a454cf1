#!/usr/bin/env bash
# Builds and runs every test (QtTest executables under ctest, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Label layouts are checked against every kind of font outline the machine
# has: as root, add CFF and Type 1 (URW) and a fallback font for Chinese.
if [ "$(id -u)" = 0 ]; then
  . scripts/packages.sh
  ensure_packages test fonts-urw-base35 fonts-droid-fallback
fi
build_dir=${VEL_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
