#!/usr/bin/env bash
# Starts the panel against the emulated ZR4 on a virtual X display and saves a
# screenshot of it: scripts/screenshot-panel.sh [--lit] [OUTPUT.png] (default
# build/panel.png). A fresh home folder keeps the user's own state out of it;
# --lit starts from a stored state with every button on.
set -euo pipefail
cd "$(dirname "$0")/.."
lit=false
if [ "${1:-}" = "--lit" ]; then
  lit=true
  shift
fi
bash scripts/build.sh >/dev/null
BUILD_DIR=${BUILD_DIR:-build}
out=$(realpath -m "${1:-$BUILD_DIR/panel.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if $lit; then
  mkdir -p "$work/share/Vestrel"
  printf '[DEFAULT]\nmicvolume = 40\nmicint = 1\nmic20db = 1\nmic48v = 1\nspeakervolume = -30\nmutestatus = 1\ndimstatus = 1\n\n' \
    >"$work/share/Vestrel/config.ini"
fi

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
work=$1 out=$2
./zr4emu-run "$work/device.log" ./VestrelZR4 >"$work/stdout" 2>"$work/stderr" &
launcher=$!
# The window is shown right after the second restore line.
for _ in $(seq 1 200); do
  [ "$(grep -c '^restore data for mac$' "$work/stdout" || true)" -ge 2 ] && break
  sleep 0.1
done
sleep 1 # let the first paint reach the screen
import -window root "$out"
kill -TERM "$launcher"
wait "$launcher" || true
INNER

cd "$BUILD_DIR/bin"
HOME=$work XDG_DATA_HOME=$work/share QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/shoot.sh" "$work" "$out"
echo "$out"
