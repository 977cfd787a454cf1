#!/usr/bin/env bash
# Renders the pictures of docs/images/ from the example templates in
# docs/examples/ with `veltemplate render`, so that the pictures in the
# documentation always show what the library draws. Run after a change of
# the examples or of the drawing code, look at the pictures, commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VEL_BUILD_DIR:-build}
veltemplate="$build_dir/tools/veltemplate"
if [ ! -x "$veltemplate" ]; then
  echo "make-images: build first ($veltemplate is missing)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen

examples=docs/examples
images=docs/images
mkdir -p "$images"
rm -f "$images"/*.png

# picture   template   type   options
while read -r picture template type options; do
  [ -z "$picture" ] && continue
  # shellcheck disable=SC2086
  "$veltemplate" render "$examples/$template" "$type" -o "$images/$picture.png" \
    --zoom 2 --background white $options
done <<'LIST'
ramp            ramp.xml    Ramp      --mode 1 --state docs/examples/fill.json
ramp-dragged    ramp.xml    Ramp      --mode 1 --state docs/examples/fill.json --drag DEP0=150,40
parts           parts.xml   Parts     --state docs/examples/fill.json
test-tube       arc.xml     TestTube  --state docs/examples/fill.json
points          points.xml  Points    --mode 1
spring          spring.xml  Spring    --mode 1
spring-dragged  spring.xml  Spring    --mode 1 --drag DEP0=20,110
beaker-dry      liquid.xml  Beaker    --mode 1
beaker          liquid.xml  Beaker    --mode 1 --state docs/examples/liquid.json --drag DEP0=0,50
beaker-tilted   liquid.xml  Beaker    --mode 1 --state docs/examples/liquid.json --drag DEP0=0,50 --rotate 30
meter           needle.xml  Meter     --mode 1
meter-turned    needle.xml  Meter     --mode 1 --drag DEP0=95,50 --drag DEP0=80,85
LIST
ls "$images"
