#!/usr/bin/env bash
# Saves a screenshot of the window frame and chrome (the test host window built
# from the project's settings and theme) under Xvfb.
# Usage: scripts/screenshot-frame.sh [output.png]   (default: build/frame.png)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=${1:-$BUILD_DIR/frame.png}
bash scripts/build.sh >/dev/null
demo="$PWD/$BUILD_DIR/bin/chrome_frame_demo"
mkdir -p "$(dirname "$out")"
out=$(realpath "$out")

# Inside the virtual display: start the window, wait until it is mapped, grab
# the whole screen, then let the window go.
inner=$(cat <<'INNER'
set -euo pipefail
"$0" 6000 &
pid=$!
for _ in $(seq 1 50); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Vestrel'; then break; fi
  sleep 0.1
done
sleep 1
import -window root "$1"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
INNER
)
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1100x720x24" bash -c "$inner" "$demo" "$out"
echo "saved $out"
