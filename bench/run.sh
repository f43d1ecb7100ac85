#!/usr/bin/env bash
# Builds and runs the benchmarks: bash bench/run.sh [START-UP RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR/bin"
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(uname -r)"
./bench_startup "${1:-11}"
QT_QPA_PLATFORM=offscreen umockdev-wrapper ./bench_panel
