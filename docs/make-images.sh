#!/usr/bin/env bash
# Renders the pictures of docs/images/ from the example templates in
# docs/examples/ with `veltemplate render`, so that the pictures in the
# documentation always show what the library draws. Run after a change of
# the examples or of the drawing code, look at the pictures, commit them.
#
# docs/make-images.sh --check DIR: what the tests run. Checks every example
# (no errors; the cookbook's without any finding), renders every picture into
# DIR instead, and fails when a committed picture is missing or has another
# size than the one rendered now.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VEL_BUILD_DIR:-build}
# The checks compare the tool's English messages.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
veltemplate="$build_dir/tools/veltemplate"
if [ ! -x "$veltemplate" ]; then
  echo "make-images: build first ($veltemplate is missing)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
# One font folder, as for the golden images: labels measure the same on
# every machine with Debian's fonts-dejavu-core.
export FONTCONFIG_FILE=$PWD/tests/fonts.conf

examples=docs/examples
images=docs/images
checking=
if [ "${1:-}" = --check ]; then
  checking=1
  images=${2:?make-images: --check needs a folder}
fi
mkdir -p "$images"
# Other pages keep pictures of their own in docs/images; only a check folder
# starts empty.
[ -n "$checking" ] && rm -f "$images"/*.png

failed=0
if [ -n "$checking" ]; then
  for template in "$examples"/*.xml; do
    if ! summary=$("$veltemplate" check "$template" | tail -n 1); then
      echo "make-images: $template has errors:" >&2
      "$veltemplate" check "$template" >&2 || true
      failed=1
    elif [ "$(basename "$template")" = cookbook.xml ] && [ "$summary" != "$template: 7 types, no problems" ]; then
      echo "make-images: $summary" >&2
      failed=1
    fi
  done
fi

# PNG width and height, from the header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d x %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# picture   template   type   options
while read -r picture template type options; do
  [ -z "$picture" ] && continue
  # shellcheck disable=SC2086
  if ! "$veltemplate" render "$examples/$template" "$type" -o "$images/$picture.png" \
    --zoom 2 --background white $options 2>"$images/$picture.log"; then
    cat "$images/$picture.log" >&2
    failed=1
    continue
  fi
  if [ -n "$checking" ]; then
    committed="docs/images/$picture.png"
    if [ ! -f "$committed" ]; then
      echo "make-images: $committed is missing; run docs/make-images.sh" >&2
      failed=1
    elif [ "$(png_size "$committed")" != "$(png_size "$images/$picture.png")" ]; then
      echo "make-images: $committed is $(png_size "$committed"), now $(png_size "$images/$picture.png"); run docs/make-images.sh" >&2
      failed=1
    fi
  fi
  rm -f "$images/$picture.log"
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
cook-flask          cookbook.xml  ConicalFlask    --mode 1 --state docs/examples/liquid.json
cook-flask-after    cookbook.xml  ConicalFlask    --mode 1 --state docs/examples/liquid.json --drag DEP0=20,30
cook-needle         cookbook.xml  HeldNeedle      --mode 1
cook-needle-after   cookbook.xml  HeldNeedle      --mode 1 --drag DEP0=80,25 --drag DEP0=95,60
cook-spring         cookbook.xml  TwoPointSpring  --mode 1
cook-spring-after   cookbook.xml  TwoPointSpring  --mode 1 --drag DEP1=60,80 --drag DEP0=10,20
cook-pulley         cookbook.xml  Pulley          --mode 1
cook-pulley-after   cookbook.xml  Pulley          --mode 1 --drag DEP1=65,100
cook-label          cookbook.xml  LabelledBall    --mode 1
cook-label-after    cookbook.xml  LabelledBall    --mode 1 --drag DEP0=60,50
cook-lever          cookbook.xml  Lever           --mode 1
cook-lever-after    cookbook.xml  Lever           --mode 1 --drag DEP0=10,20
cook-balance        cookbook.xml  Balance         --mode 1
cook-balance-after  cookbook.xml  Balance         --mode 1 --drag DEP0=15,130
LIST
[ -z "$checking" ] && ls "$images"
exit "$failed"
