#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -x "$BUILD_DIR/bin/VestrelZR4" ]; then
  echo "run-app: the program is not built yet; the libraries and tests are." >&2
  exit 0
fi
cd "$BUILD_DIR/bin"
exec ./VestrelZR4 "$@"
