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

saver_e2e_begin "$dist"
work=$PX_E2E_WORK
cp "$dist/ミネリアペロラント.scr" "$work/"
cp -r "$dist/PelloranthScrData" "$work/"
log=$work/GXQuoxa_DebugLog.txt
saver_prepare
mkdir -p "$shots"

# Distinct colours in a picture: a blank or flat screen has few.
colours() { identify -format '%k' "$1"; }
# Pixels that differ between two pictures.
changed() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

case $case_name in
shows)
  saver_start "$work" /s
  # The first picture, however long a busy machine takes to start the saver.
  saver_wait_picture 30 "$shots/saver-0.png" || fail "no picture within 30 seconds"
  sleep 1
  for n in 1 2 3; do
    kill -0 "$PX_SAVER_PID" 2>/dev/null || fail "the saver ended by itself"
    saver_shot "$shots/saver-$n.png"
    sleep 2
  done
  echo "screenshots: $shots/saver-1.png saver-2.png saver-3.png"
  for n in 1 2 3; do
    c=$(colours "$shots/saver-$n.png")
    [ "$c" -ge 1000 ] || fail "shot $n has only $c colours: no wallpaper, road and leaves"
  done
  d=$(changed "$shots/saver-1.png" "$shots/saver-3.png")
  [ "${d%.*}" -ge 50 ] || fail "the picture did not change over 4 seconds ($d pixels)"
  saver_press_key
  saver_wait_end 1 || fail "a key press did not end the saver within a second"
  [ ! -e "$log" ] || fail "a normal run wrote a debug log"
  ;;
mouse)
  # The first position reported is the reference, wherever the pointer is when
  # the saver's window appears under it.
  xdotool mousemove 300 200
  saver_start "$work" /s
  sleep 3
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
