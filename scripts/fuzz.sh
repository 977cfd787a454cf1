#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 into build-fuzz/ (or
# $VEL_FUZZ_BUILD_DIR) and runs each for $VEL_FUZZ_SECONDS (60) seconds on
# its committed corpus. New inputs go to a scratch folder, so the committed
# corpus stays as it is; a finding is kept there and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null

. scripts/packages.sh
ensure_packages fuzz clang-14 libclang-rt-14-dev

build_dir=${VEL_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${VEL_FUZZ_SECONDS:-60}
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DVEL_BUILD_FUZZ=ON -DVEL_BUILD_TESTS=OFF -DVEL_BUILD_TOOLS=OFF \
    -DVEL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" -j "$jobs" --target fuzz_targets

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1
scratch=$(mktemp -d)
status=0
for target in template pathdata state scale; do
  mkdir -p "$scratch/$target"
  echo "fuzz: $target for ${seconds}s"
  # The size target paints templates grown to hundreds of kilobytes.
  timeout=5
  [ "$target" = scale ] && timeout=20
  if ! "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2560 -max_len=16384 \
      -dict="fuzz/$target.dict" -artifact_prefix="$scratch/$target/" -print_final_stats=1 \
      "$scratch/$target" "fuzz/corpus/$target" 2>"$scratch/$target.log"; then
    echo "fuzz: $target found a fault; input and log kept in $scratch" >&2
    tail -n 40 "$scratch/$target.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units" "$scratch/$target.log" || true
  fi
done
[ $status -eq 0 ] && rm -rf "$scratch"
exit $status
