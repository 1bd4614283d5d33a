#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game (see `traptrail --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTT_TESTS=OFF -DTT_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target traptrail
exec build/release/traptrail "$@"
