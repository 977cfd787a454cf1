#!/usr/bin/env bash
# The shared library exports the classes of the installed headers and
# nothing else of ours: prints what it exports beyond them and fails.
set -euo pipefail
library=$1
public='VelVectorium|VelTemplateMetadata|VelSVGElement|VelDisciplineItem|VelDisciplinePlugin|VelModuleDiscipline'
# Symbols of ours: those naming a Vel class or function. Qt's and the
# standard library's template instances are not ours to hide.
extra=$(nm -DC --defined-only "$library" | cut -d' ' -f3- | grep -E '\bVel' |
        grep -vE "^((vtable|typeinfo|typeinfo name|VTT|guard variable) for |non-virtual thunk to |virtual thunk to )?($public)(::|$)" || true)
if [ -n "$extra" ]; then
  echo "exported beyond the public classes:"
  echo "$extra"
  exit 1
fi
echo "exports: only the public classes"
