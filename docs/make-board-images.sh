#!/usr/bin/env bash
# Renders the pictures of docs/velboard.md ("On the board") from velboard's
# own classes, offscreen with the golden images' fixed font, by running the
# board's golden test with VEL_BOARD_SHOTS. Run after a change of the
# board's look, look at the pictures, commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VEL_BUILD_DIR:-build}
test_program="$build_dir/tests/tst_boardgoldens"
if [ ! -x "$test_program" ]; then
  echo "make-board-images: build first ($test_program is missing)" >&2
  exit 1
fi
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
VEL_BOARD_SHOTS="$shots" QT_QPA_PLATFORM=offscreen "$test_program" >/dev/null
for picture in beaker-100 beaker-200 rotation-readout selection hover; do
  cp "$shots/$picture.png" "docs/images/velboard-$picture.png"
done
git status --short docs/images
