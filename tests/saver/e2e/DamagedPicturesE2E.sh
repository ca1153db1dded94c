#!/usr/bin/env bash
# The saver program end to end under Wine with a damaged data folder: "/s" from a
# copy of the ready-to-run layout whose data folder is damaged there, on a
# 640 x 480 X screen (the caller's, or one of its own). In every case the saver
# ends within a bound (or, where it is meant to go on, runs on until a key ends
# it), with the exit status the case expects and never a crash's; no crash box
# appears; and no file of the user's changes (the debug log aside). Cases:
#   archive  - data.orx empty, or cut inside its header, its directory or the
#              road picture's data: the one reading-error line, and the check's end
#   notbmp   - the road picture holding text or JPEG bytes: the BMP reader's one
#              line, and the saver goes on
#   absurd   - a road picture of 100000 x 100000 or 2^31 - 1 squared pixels in a
#              tiny file, or of 0 or 64 bits a pixel: the check's line and end
#   mixedjpg - the built-in wallpapers missing and a user's wallpaper, a JPEG
#              named ".Jpg", listed in Settei.ini: no box, and the saver shows
#              that picture, whichever wallpaper it picks first
#   nolog    - no data.orx and a debug log that cannot be written: a message box
#              naming the log, and the end once it is dismissed
# Usage: DamagedPicturesE2E.sh CASE DIST_DIR SHOTS_DIR DAMAGED_ARCHIVES_DIR
set -uo pipefail
case_name=$1 dist=$2 shots=$3 damaged=$4
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/saver-session.sh"

fail() { echo "FAIL: $case_name: $*"; exit 1; }
saver_e2e_begin "$dist"
[ -d "$damaged" ] || fail "no damaged archives in $damaged (the native tree writes them)"
mkdir -p "$shots"

# Generous bounds: other Wine programs may share the machine.
end_bound=30
app=$work/app
log=$app/GXQuoxa_DebugLog.txt
data=$app/PelloranthScrData
# Glob patterns of the expected lines (a backslash of the path is doubled).
reading_error_line='#00001 | road.bmp ＠ *PelloranthScrData\\data.orxからの、読み込みエラー(Error Code = UNKNOWN ERROR ... $00000001)'
bit_count_line='#00001 | 色数が8ビット～32ビットの範囲のビットマップを、LoadBMPには指定してください(Error Code = UNKNOWN ERROR ... $00000001)'
not_bmp_line='#00001 | 不正なBMPファイルです'

# A fresh copy of the layout for each run.
fresh_layout() {
  rm -rf "$app"
  saver_copy_layout "$dist" "$app"
}
# Checksums of every file of the layout but the debug log.
checksums() { saver_checksums "$app" GXQuoxa_DebugLog.txt; }
# The log as UTF-8 lines without their CR, or nothing when there is none.
log_lines() { [ -f "$log" ] && iconv -f CP932 -t UTF-8 "$log" | tr -d '\r'; }

# run_to_end WHAT STATUS LINE: the saver ends within the bound with STATUS, and
# its log is the one line matching the pattern LINE.
run_to_end() {
  local what=$1 status=$2 line=$3 before
  before=$(checksums)
  saver_start "$app" /s
  if ! saver_wait_end "$end_bound"; then
    saver_crash_box && fail "$what: a crash box"
    fail "$what: the saver did not end within $end_bound s"
  fi
  saver_crash_box && fail "$what: a crash box"
  [ "$PX_SAVER_STATUS" -eq "$status" ] || fail "$what: exit status $PX_SAVER_STATUS, not $status"
  [ "$(checksums)" = "$before" ] || fail "$what: a file of the layout changed"
  local text
  text=$(log_lines)
  echo "$what: $text"
  [ "$(printf '%s\n' "$text" | wc -l)" -eq 1 ] || fail "$what: the log holds more or fewer than one line"
  # shellcheck disable=SC2053
  [[ $text == $line ]] || fail "$what: unexpected log line"
}

# wait_for_picture WHAT: within a minute the saver shows its picture.
wait_for_picture() {
  saver_wait_shown "$shots/damaged-$1.png" && return 0
  saver_crash_box && fail "$1: a crash box"
  kill -0 "$PX_SAVER_PID" 2>/dev/null || fail "$1: the saver ended by itself"
  fail "$1: no picture on the screen within a minute"
}

# run_on WHAT [LINE]: the saver shows its picture and runs on, without a crash
# box; a key ends it with status 0; its log is absent, or the one line LINE when
# that is given.
run_on() {
  local what=$1 line=${2:-} before
  before=$(checksums)
  saver_start "$app" /s
  wait_for_picture "$what"
  sleep 2
  saver_crash_box && fail "$what: a crash box"
  kill -0 "$PX_SAVER_PID" 2>/dev/null || fail "$what: the saver ended by itself"
  saver_press_key
  saver_wait_end "$end_bound" || fail "$what: a key press did not end the saver within $end_bound s"
  [ "$PX_SAVER_STATUS" -eq 0 ] || fail "$what: exit status $PX_SAVER_STATUS, not 0"
  [ "$(checksums)" = "$before" ] || fail "$what: a file of the layout changed"
  local text
  text=$(log_lines)
  echo "$what: ${text:-no log}"
  if [ -z "$line" ]; then
    [ -z "$text" ] || fail "$what: a debug log"
  else
    [ "$text" = "$line" ] || fail "$what: the log is not the one line '$line'"
  fi
}

case $case_name in
archive)
  for cut in empty cut-header cut-directory cut-entry; do
    fresh_layout
    cp "$damaged/$cut.orx" "$data/data.orx"
    run_to_end "$cut" 1 "$reading_error_line"
  done
  ;;
notbmp)
  for kind in text jpeg; do
    fresh_layout
    cp "$damaged/$kind.orx" "$data/data.orx"
    run_on "road-$kind" "$not_bmp_line"
  done
  ;;
absurd)
  for header in huge max; do
    fresh_layout
    cp "$damaged/$header.orx" "$data/data.orx"
    run_to_end "$header" 1 "$reading_error_line"
  done
  for depth in depth0 depth64; do
    fresh_layout
    cp "$damaged/$depth.orx" "$data/data.orx"
    run_to_end "$depth" 1 "$bit_count_line"
  done
  ;;
mixedjpg)
  # Whichever it draws first, a missing wallpaper gives way to the next readable
  # one of the list: here only the user's picture, read as the JPEG it is.
  fresh_layout
  cp "$data/kabe_1.jpg" "$data/mine.Jpg"
  rm "$data"/kabe_*.jpg
  # Drive Z: is the host's root in every Wine prefix.
  picture="Z:${data//\//\\}\\mine.Jpg"
  printf '[Picture]\r\nAdd=1\r\nCount=1\r\n3=%s\r\n' "$picture" | iconv -f UTF-8 -t CP932 >"$data/Settei.ini"
  before=$(checksums)
  saver_start "$app" /s
  wait_for_picture mixedjpg
  sleep 1
  saver_crash_box && fail "a crash box"
  shot=$shots/damaged-mixedjpg.png
  saver_shot "$shot"
  # The sky at the top right, which nothing but the wallpaper covers, in its
  # mean colour on the screen and in the picture.
  mean() { convert "$1" -crop 60x30+570+10 +repage -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }
  read -r r1 g1 b1 <<<"$(mean "$shot")"
  read -r r2 g2 b2 <<<"$(mean "$data/mine.Jpg")"
  echo "top right: screen $r1 $g1 $b1, picture $r2 $g2 $b2"
  for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
    [ "${d#-}" -le 12 ] || fail "the screen does not show the user's picture ($shot)"
  done
  saver_press_key
  saver_wait_end "$end_bound" || fail "a key press did not end the saver within $end_bound s"
  [ "$PX_SAVER_STATUS" -eq 0 ] || fail "exit status $PX_SAVER_STATUS, not 0"
  [ "$(checksums)" = "$before" ] || fail "a file of the layout changed"
  text=$(log_lines)
  echo "log: ${text:-none}"
  [ -z "$text" ] || fail "a debug log"
  ;;
nolog)
  fresh_layout
  rm "$data/data.orx"
  # We run as root, so taking the write permission off the folder stops nothing.
  # A folder by the log's name is what no one can open as a file: every attempt
  # to create the log fails.
  mkdir "$log"
  before=$(checksums)
  PX_SAVER_STDERR=$work/wine.txt WINEDEBUG=trace+msgbox saver_start "$app" /s
  box=
  for step in $(seq 1 $((end_bound * 10))); do
    box=$(shown_windows 'ミネリアペロラント' | head -1)
    [ -n "$box" ] && break
    kill -0 "$PX_SAVER_PID" 2>/dev/null || fail "the saver ended without a message"
    sleep 0.1
  done
  [ -n "$box" ] || fail "no message box within $end_bound s"
  saver_crash_box && fail "a crash box"
  saver_shot "$shots/damaged-nolog.png"
  # The box's text as Wine traces it when the box is made.
  text=$(grep -a 'msgbox' "$work/wine.txt" | head -1)
  echo "message box: $text"
  [[ $text == *GXQuoxa_DebugLog.txt* ]] || fail "the message does not name the log file"
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
  saver_wait_end "$end_bound" || fail "the saver did not end within $end_bound s of the message"
  saver_crash_box && fail "a crash box"
  [ "$PX_SAVER_STATUS" -eq 0 ] || fail "exit status $PX_SAVER_STATUS, not 0"
  [ -d "$log" ] || fail "the folder in the log's place is gone"
  [ "$(checksums)" = "$before" ] || fail "a file of the layout changed"
  ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
