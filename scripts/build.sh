#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default: build). VESTREL_SANITIZE=ON
# builds with AddressSanitizer and UndefinedBehaviorSanitizer.
# The generator is CMake's default, or the one CMAKE_GENERATOR names.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DVESTREL_SANITIZE="${VESTREL_SANITIZE:-OFF}" \
  ${VESTREL_VENDOR_ID:+-DVESTREL_VENDOR_ID=$VESTREL_VENDOR_ID} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
