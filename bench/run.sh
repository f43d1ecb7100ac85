#!/usr/bin/env bash
# Builds and runs the benchmarks: bash bench/run.sh [START-UP RUNS]
# Prints this machine's section of the figures in bench/README.md, heading and
# table, ready to replace the one there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
BUILD_DIR=${BUILD_DIR:-build}
runs=${1:-11}
cd "$BUILD_DIR/bin"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=$(./bench_startup "$runs"; QT_QPA_PLATFORM=offscreen umockdev-wrapper ./bench_panel)
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
echo "### $(date -u '+%Y-%m-%d %H:%M UTC'): $(nproc) CPUs, Linux $(uname -r), Qt $(pkg-config --modversion Qt6Core)"
echo
echo "One run of \`bash bench/run.sh $runs\`; temporary files on" \
  "$(findmnt -no FSTYPE -T "${TMPDIR:-/tmp}"); load average (1, 5, 15 minutes)" \
  "$load_before before it and $load_after after it."
echo
echo "| figure | measured | against | ratio | target | met |"
echo "|---|---|---|---|---|---|"
echo "$rows"
