#!/usr/bin/env bash
# Rewrites tests/goldens/*.png from the current rendering of the sample
# collection. Run after an intended change of the drawings, look at the
# pictures, and commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${VEL_BUILD_DIR:-build}
rm -f tests/goldens/*.png
VEL_UPDATE_GOLDENS=1 QT_QPA_PLATFORM=offscreen "$build_dir/tests/tst_goldens"
# The board's screenshots, when velboard is built.
if [ -x "$build_dir/tests/tst_boardgoldens" ]; then
  VEL_UPDATE_GOLDENS=1 QT_QPA_PLATFORM=offscreen "$build_dir/tests/tst_boardgoldens"
fi
git status --short tests/goldens
