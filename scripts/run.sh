#!/usr/bin/env bash
# Builds what the run needs (the data folder's content in the native tree, the
# x86_64 saver and its layout build/dist64; scripts/test.sh builds the rest) and
# starts the saver from that layout under Wine in saver mode. This machine runs
# no 32-bit code, so the x86_64 build of the same sources is the one started.
#   With a display: in a 640 x 480 Wine virtual desktop; a key press or a mouse
#   movement ends it, as on Windows.
#   Without one: on a private 640 x 480 Xvfb; a few screenshots are saved into
#   build/shots/, then the saver is ended with a key press.
set -euo pipefail
source "$(dirname "$0")/common.sh"
PX_TREES="native win64" PX_TARGETS_native=data PX_TARGETS_win64=saver bash "$PX_ROOT/scripts/build.sh"
dist=$PX_BUILD/dist64
if [ ! -f "$dist/ミネリアペロラント.scr" ]; then
  echo "run: the saver is not built yet ($dist/ミネリアペロラント.scr)" >&2
  exit 1
fi
source "$PX_ROOT/scripts/wine-env.sh"
source "$PX_ROOT/scripts/saver-session.sh"

if [ -n "${DISPLAY:-}" ]; then
  bash "$PX_ROOT/scripts/wine-prefix.sh"
  cd "$dist"
  exec "$PX_WINE" explorer /desktop=px,640x480 "./ミネリアペロラント.scr" /s
fi

source "$PX_ROOT/scripts/xvfb.sh"
xvfb_start 640x480x24
xvfb_pid=$PX_XVFB_PID
trap 'saver_stop; "$PX_WINESERVER" -k >/dev/null 2>&1 || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
bash "$PX_ROOT/scripts/wine-prefix.sh"
shots=$PX_BUILD/shots
mkdir -p "$shots"
saver_start "$dist" /s
sleep 3
for n in 1 2 3 4; do
  saver_shot "$shots/run-$n.png"
  sleep 1.5
done
saver_press_key
saver_wait_end 5 || echo "run: the saver did not end on a key press" >&2
echo "run: screenshots of the running saver are in $shots/ (run-1.png to run-4.png)"
