#!/usr/bin/env bash
# Installs what is missing, builds, and starts the panel against the emulated
# ZR4 (every request it receives goes to $BUILD_DIR/zr4emu.log). With
# VESTREL_REAL_DEVICE=1 it starts the panel on the real interface instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR/bin"
if [ "${VESTREL_REAL_DEVICE:-0}" = 1 ]; then
  exec ./VestrelZR4 "$@"
fi
exec ./zr4emu-run ../zr4emu.log ./VestrelZR4 "$@"
