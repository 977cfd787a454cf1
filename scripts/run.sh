#!/usr/bin/env bash
# The main job: set up, build, then load and evaluate every type of the
# bundled sample collection and print one line per type.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${VEL_BUILD_DIR:-build}
"$build_dir/tools/veltemplate" summary templates/samples.xml
