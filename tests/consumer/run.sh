#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds and runs the
# consumer project and a pkg-config compile against that installation only.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${VEL_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S tests/consumer -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
QT_QPA_PLATFORM=offscreen ctest --test-dir "$work/build" --output-on-failure

# The same program through pkg-config.
PKG_CONFIG_PATH=$(find "$work/prefix" -type d -name pkgconfig | head -n 1)
export PKG_CONFIG_PATH
libdir=$(pkg-config --variable=libdir veldiscipline)
plugin=$(pkg-config --variable=plugindir veldiscipline)/libveldiscipline_plugin.so
templates=$(pkg-config --variable=templatesdir veldiscipline)
# shellcheck disable=SC2046
c++ -std=c++17 -fPIC -o "$work/consumer-pc" tests/consumer/main.cpp -DVEL_PLUGIN_FILE="\"$plugin\"" \
  -DVEL_TEMPLATES_DIR="\"$templates\"" \
  $(pkg-config --cflags --libs veldiscipline) -Wl,-rpath,"$libdir"
QT_QPA_PLATFORM=offscreen "$work/consumer-pc"

"$work/prefix/bin/veltemplate" summary "$templates/samples.xml" >/dev/null
echo "consumer: installed package works (CMake, pkg-config, veltemplate)"
