#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default: build). VESTREL_SANITIZE=ON
# builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Makefiles, not Ninja: with Ninja, moc misses a header that a new file brings
# into the globbed sources until the build folder is made anew.
if grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja' "$BUILD_DIR/CMakeCache.txt"; then
  rm -rf "$BUILD_DIR"
fi
cmake -S . -B "$BUILD_DIR" -G "Unix Makefiles" -DVESTREL_SANITIZE="${VESTREL_SANITIZE:-OFF}" \
  ${VESTREL_VENDOR_ID:+-DVESTREL_VENDOR_ID=$VESTREL_VENDOR_ID} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
