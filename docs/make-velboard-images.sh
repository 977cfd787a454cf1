#!/usr/bin/env bash
# Takes the pictures of docs/velboard.md from the real velboard window,
# offscreen, with fixed fonts (docs/fonts-board.conf: DejaVu, and Droid Sans
# Fallback for Chinese from fonts-droid-fallback). Run after a change of the
# board's window or of the samples, look at the pictures, commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VEL_BUILD_DIR:-build}
jobs=${VEL_JOBS:-2}
cmake --build "$build_dir" -j "$jobs" --target velboard_shots velboard_translations
export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE=$PWD/docs/fonts-board.conf
export LANG=C.UTF-8
mkdir -p docs/images
"$build_dir/docs/velboard_shots" docs/images
