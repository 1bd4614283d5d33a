#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, the
# same tests under AddressSanitizer + UndefinedBehaviorSanitizer, and each
# fuzz target for a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
fuzz_seconds=${TT_FUZZ_SECONDS:-30}

echo "== build and test (RelWithDebInfo)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j"$jobs"
build/test/traptrail --check
(cd build/test && ctest -j"$jobs" --output-on-failure)

echo "== build and test (Debug, address and undefined-behaviour sanitizers)"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTT_SANITIZE=ON -DTT_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j"$jobs" --output-on-failure)

echo "== fuzz targets, ${fuzz_seconds}s each"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTT_FUZZ=ON -DTT_TESTS=OFF -DTT_BENCH=OFF >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build build/fuzz -j"$jobs" --target "${targets[@]}"
for name in "${targets[@]}"; do
  corpus=fuzz/corpus/${name%_fuzz}
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $name"
  build/fuzz/"$name" -max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix="$work/" "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
echo "all tests passed"
