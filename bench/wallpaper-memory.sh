#!/usr/bin/env bash
# Peak memory of the running saver by its only wallpaper: the saver runs "/s"
# from a copy of build/dist64 on a private 640 x 480 Xvfb with the built-in
# wallpapers removed and one picture listed in Settei.ini; once its picture is
# on the screen, the peak resident size of its process (VmHWM, read from the
# host's process table) is printed, and its ratio to the first case's.
# Cases: the built-in 640 x 480 JPEG, RLE8 BMPs of 640 x 480 and 2048 x 2048
# and of each size WxH given (rows of runs), and a 68-byte RLE8 file claiming
# 8000 x 8000.
#   bash bench/wallpaper-memory.sh [WxH ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/xvfb.sh"
source "$root/scripts/saver-session.sh"
dist=$root/build/dist64
[ -f "$dist/ミネリアペロラント.scr" ] || { echo "no saver in $dist: build it first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_start 640x480x24
xvfb_pid=$PX_XVFB_PID
trap 'saver_stop; "$PX_WINESERVER" -k >/dev/null 2>&1 || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
bash "$root/scripts/wine-prefix.sh"

# le32 V / le16 V: V as little-endian bytes.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }

# rle8 FILE WIDTH HEIGHT ROWS: an RLE8 BMP of WIDTH x HEIGHT whose data holds
# ROWS rows of runs (0: none), then the end of the picture; two colours.
rle8() {
  local file=$1 w=$2 h=$3 rows=$4 y x n i data=$work/rle.data
  # One row of each colour, each ending in an end of line.
  for i in 1 2; do
    for ((x = 0; x < w; x += n)); do
      n=$((w - x < 254 ? w - x : 254))
      printf "\\x$(printf %02x "$n")\\x0$i"
    done >"$work/row$i"
    printf '\x00\x00' >>"$work/row$i"
  done
  : >"$data"
  for ((y = 0; y < rows; ++y)); do cat "$work/row$((y * 2 < rows ? 1 : 2))"; done >>"$data"
  printf '\x00\x01' >>"$data"
  local size
  size=$(stat -c %s "$data")
  {
    printf 'BM'
    le32 $((14 + 40 + 12 + size)); le32 0; le32 $((14 + 40 + 12))
    le32 40; le32 "$w"; le32 "$h"; le16 1; le16 8; le32 1; le32 "$size"; le32 2835; le32 2835; le32 3; le32 0
    printf '\x00\x00\x00\x00\x30\x90\xd0\x00\xd0\x60\x20\x00'
    cat "$data"
  } >"$file"
}

# peak NAME FILE: the saver's peak memory in MB with FILE as its only wallpaper.
peak() {
  local name=$1 picture=$2 app=$work/app pid
  rm -rf "$app"
  saver_copy_layout "$dist" "$app"
  cp "$picture" "$app/PelloranthScrData/$name"
  rm "$app/PelloranthScrData"/kabe_*.jpg
  local path="Z:${app//\//\\}\\PelloranthScrData\\$name"
  printf '[Picture]\r\nAdd=1\r\nCount=1\r\n3=%s\r\n' "$path" | iconv -f UTF-8 -t CP932 >"$app/PelloranthScrData/Settei.ini"
  saver_start "$app" /s
  saver_wait_shown "$work/shot.png" || { echo "$name: the saver showed nothing" >&2; saver_stop; return 1; }
  sleep 3
  pid=$(pgrep -P "$PX_SAVER_PID" -f 'ミネリアペロラント.scr' | head -1)
  awk '/^VmHWM/ {printf "%.0f\n", $2 / 1024}' "/proc/$pid/status"
  saver_stop
  "$PX_WINESERVER" -w >/dev/null 2>&1 || true
}

rle8 "$work/screen.bmp" 640 480 480
rle8 "$work/large.bmp" 2048 2048 2048
rle8 "$work/claim.bmp" 8000 8000 0
cases=("jpeg 640 x 480:$dist/PelloranthScrData/kabe_0.jpg:wall.jpg" \
  "RLE8 640 x 480:$work/screen.bmp:wall.bmp" \
  "RLE8 2048 x 2048:$work/large.bmp:wall.bmp")
for size in "$@"; do
  rle8 "$work/$size.bmp" "${size%x*}" "${size#*x}" "${size#*x}"
  cases+=("RLE8 ${size%x*} x ${size#*x}:$work/$size.bmp:wall.bmp")
done
cases+=("RLE8 8000 x 8000, $(stat -c %s "$work/claim.bmp") bytes:$work/claim.bmp:wall.bmp")
base=
for c in "${cases[@]}"; do
  IFS=: read -r label file name <<<"$c"
  mb=$(peak "$name" "$file")
  base=${base:-$mb}
  printf '%-32s peak %5s MB  %s x\n' "$label" "$mb" "$(echo "scale=2; $mb / $base" | bc)"
done
