#!/usr/bin/env bash
# The saver program end to end under Wine: "/s" from a copy of the ready-to-run
# layout, on a 640 x 480 X screen (the caller's, or one of its own). Cases:
#   shows    - screenshots over a few seconds show a full, changing picture; a
#              key press ends the program within a second; no debug log is written
#   mouse    - a movement of 10 pixels leaves it running, one of more ends it
#   nodata   - without data.orx the program writes its one log line and ends
# Usage: SaverRunE2E.sh CASE DIST_DIR SHOTS_DIR
set -uo pipefail
case_name=$1 dist=$2 shots=$3
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/saver-session.sh"

fail() { echo "FAIL: $*"; exit 1; }
saver_e2e_begin "$dist"
log=$work/GXQuoxa_DebugLog.txt
mkdir -p "$shots"

case $case_name in
shows)
  saver_start "$work" /s
  saver_shows "$shots" saver || fail "no full, changing picture"
  saver_press_key
  saver_wait_end 1 || fail "a key press did not end the saver within a second"
  [ ! -e "$log" ] || fail "a normal run wrote a debug log"
  ;;
mouse)
  # The first position reported is the reference, wherever the pointer is when
  # the saver's window appears under it.
  xdotool mousemove 300 200
  saver_start "$work" /s
  saver_wait_shown "$shots/mouse.png" || fail "no picture appeared"
  xdotool mousemove 301 200
  sleep 0.5
  xdotool mousemove 310 210
  sleep 1
  kill -0 "$PX_SAVER_PID" 2>/dev/null || fail "a movement of 10 pixels ended the saver"
  xdotool mousemove 322 200
  saver_wait_end 1 || fail "a movement of 12 pixels did not end the saver within a second"
  ;;
nodata)
  rm "$work/PelloranthScrData/data.orx"
  saver_start "$work" /s
  saver_wait_end 15 || fail "the saver did not end without its archive"
  [ -f "$log" ] || fail "no debug log"
  [ "$(wc -l <"$log")" -eq 1 ] || fail "the log holds $(wc -l <"$log") lines, not one"
  line=$(iconv -f CP932 -t UTF-8 "$log")
  echo "log: $line"
  [[ $line == "#00001 | road.bmp ＠ "*"PelloranthScrData\\data.orxからの、読み込みエラー(Error Code = UNKNOWN ERROR ... \$00000001)"* ]] ||
    fail "unexpected log line"
  ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
