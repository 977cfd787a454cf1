#!/usr/bin/env bash
# The shared library exports the classes of the installed headers and
# nothing else of ours: prints what it exports beyond them and fails.
set -euo pipefail
library=$1
# The installed headers, each named after its class, as the install lists them.
install_list="$(dirname "$0")/../cmake/VelInstall.cmake"
public=$(sed -n '/^set(VEL_PUBLIC_HEADERS/,/)/p' "$install_list" | grep -oE '[A-Za-z]+\.h' | sed 's/\.h$//' | paste -sd'|')
[ -n "$public" ] || { echo "no public headers found in $install_list"; exit 1; }
# Symbols of ours: those naming a Vel class or function. Qt's and the
# standard library's template instances are not ours to hide.
extra=$(nm -DC --defined-only "$library" | cut -d' ' -f3- | grep -E '\bVel' |
        grep -vE '^([a-z_ ]+ )?std::' |
        grep -vE "^((vtable|typeinfo|typeinfo name|VTT|guard variable) for |non-virtual thunk to |virtual thunk to )?($public)(::|$)" || true)
if [ -n "$extra" ]; then
  echo "exported beyond the public classes:"
  echo "$extra"
  exit 1
fi
echo "exports: only the public classes"
