#!/usr/bin/env bash
# CPU time per frame of the running saver, read from the host's process table
# (Wine reports no times for another process): the saver runs "/s" from
# build/dist64 on a private 640 x 480 Xvfb; ten seconds are 100 frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/xvfb.sh"
source "$root/scripts/saver-session.sh"
xvfb_start 640x480x24
xvfb_pid=$PX_XVFB_PID
trap 'saver_stop; "$PX_WINESERVER" -k >/dev/null 2>&1 || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
saver_start "$root/build/dist64" /s
sleep 4
# The saver's own process, not the timeout that bounds it.
pid=$(pgrep -P "$PX_SAVER_PID" -f 'ミネリアペロラント.scr' | head -1)
hz=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 10
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
echo "saver CPU per frame: $(echo "($after - $before) * 1000 / $hz / 100" | bc -l | cut -c1-6) ms"
