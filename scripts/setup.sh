#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (when run as root and something
# is missing), then configures and builds into build/ (or $VEL_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/packages.sh
ensure_packages setup cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools libqt5svg5-dev fonts-dejavu-core \
  qttools5-dev qttools5-dev-tools

build_dir=${VEL_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$build_dir" -j "$jobs"
