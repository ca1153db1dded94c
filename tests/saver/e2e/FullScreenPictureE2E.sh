#!/usr/bin/env bash
# The full-screen picture under Wine, pixel by pixel: "/s" from a copy of the
# ready-to-run layout whose data folder holds solid pictures (a wallpaper, a
# road band across the bottom rows, a leaf; written by PictureCheckData), on a
# 640 x 480 X screen. The first screenshot that shows the picture must be the
# back buffer 1:1: the screen's edges are the wallpaper's and the band's colours
# with no frame between, the band starts on its own row, and the leaves of the
# board's corners lie exactly where the board puts them, their pixels the leaf's
# colour and their neighbours the wallpaper's.
# Usage: FullScreenPictureE2E.sh DIST_DIR SHOTS_DIR CHECK_DATA_DIR
set -uo pipefail
dist=$1 shots=$2 check=$3
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/saver-session.sh"

fail() { echo "FAIL: $*"; exit 1; }
[ -f "$check/expected.txt" ] || fail "no picture-check data in $check (the native tree writes it)"
saver_e2e_begin "$dist"
mkdir -p "$shots"
shot=$shots/picture.png
cp "$check"/data.orx "$check"/kabe_*.jpg "$work/PelloranthScrData/"
read -r _ wall < <(grep '^wall ' "$check/expected.txt")
read -r _ band band_top < <(grep '^band ' "$check/expected.txt")
read -r _ leaf < <(grep '^leaf ' "$check/expected.txt")

# pixel X Y: the screenshot's colour there as RRGGBB.
pixel() { convert "$shot" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
# near A B: two colours RRGGBB differ by at most 6 in each channel (the
# wallpaper is a JPEG, drawn filtered).
near() {
  local s a b
  for s in 0 2 4; do
    a=$((16#${1:s:2})) b=$((16#${2:s:2}))
    [ $((a > b ? a - b : b - a)) -le 6 ] || return 1
  done
}
errors=0
expect() { # WHAT X Y COLOUR [exact]
  local got
  got=$(pixel "$2" "$3")
  if [ "${5:-}" = exact ] && [ "$got" = "$4" ]; then return 0; fi
  if [ "${5:-}" != exact ] && near "$got" "$4"; then return 0; fi
  echo "  $1 ($2, $3): $got, expected $4${5:+ exactly}"
  errors=$((errors + 1))
}
# strip WHAT GEOMETRY COLOUR: every pixel of the strip is near COLOUR.
strip() {
  local c
  for c in $(convert "$shot" -crop "$2" +repage -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | tr -d '#'); do
    near "$c" "$3" || { echo "  $1 ($2) holds $c, expected only $3"; errors=$((errors + 1)); return; }
  done
}

xdotool mousemove 639 479
saver_start "$work" /s
shown=
for step in $(seq 1 120); do
  kill -0 "$PX_SAVER_PID" 2>/dev/null || fail "the saver ended before its picture appeared"
  saver_shot "$shot"
  # Right of the board only the wallpaper shows, once the first frame is there.
  near "$(pixel 600 300)" "$wall" && { shown=1; break; }
  sleep 0.5
done
[ -n "$shown" ] || fail "no picture within a minute ($shot)"
echo "screenshot: $shot"

# The edges: wallpaper above the band, the band below, no frame anywhere.
strip "top rows" 640x3+0+0 "$wall"
strip "left columns" "3x${band_top}+0+0" "$wall"
strip "right columns" "3x${band_top}+637+0" "$wall"
strip "bottom rows" 640x3+0+477 "$band"
for x in 0 639; do
  expect "corner" "$x" 0 "$wall"
  expect "above the band" "$x" $((band_top - 1)) "$wall"
  expect "band's first row" "$x" "$band_top" "$band" exact
  expect "corner" "$x" 479 "$band" exact
done
# The corner leaves of the board: 40 x 30 at (50 c + 73, 36 r + 129). Their
# corner pixels lie outside the character drawn on each.
for c in 0 8; do
  for r in 0 8; do
    x=$((50 * c + 73)) y=$((36 * r + 129))
    for corner in "$x $y" "$((x + 39)) $y" "$x $((y + 29))" "$((x + 39)) $((y + 29))"; do
      # shellcheck disable=SC2086
      expect "leaf ($r, $c)" $corner "$leaf" exact
    done
    expect "left of leaf ($r, $c)" $((x - 1)) "$y" "$wall"
    expect "above leaf ($r, $c)" "$x" $((y - 1)) "$wall"
    expect "right of leaf ($r, $c)" $((x + 40)) $((y + 29)) "$wall"
    expect "below leaf ($r, $c)" $((x + 39)) $((y + 30)) "$wall"
  done
done
[ "$errors" -eq 0 ] || fail "$errors pixels out of place"
saver_press_key
saver_wait_end 10 || fail "a key press did not end the saver"
echo "PASS: the picture is the back buffer, 1:1"
