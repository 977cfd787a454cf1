#!/usr/bin/env bash
# The main job: set up, build, then render the gallery of the bundled sample
# collection (one PNG per type with its control points, and an index.html).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${VEL_BUILD_DIR:-build}
gallery="$build_dir/gallery"
"$build_dir/tools/veltemplate" gallery templates/samples.xml -o "$gallery"
echo "gallery: $(cd "$gallery" && pwd)/index.html"
