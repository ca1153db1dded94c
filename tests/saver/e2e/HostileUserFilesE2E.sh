#!/usr/bin/env bash
# The program under Wine with user files that are damaged, huge or hostile, in a
# copy of the ready-to-run layout on a 640 x 480 X screen. Whatever the file,
# each case ends within its bound, Wine's crash box never appears, the program
# ends with exit status 0, and no file of the data folder is changed. Cases:
#   wall-text, wall-random, wall-bmp, wall-empty
#            - the three built-in wallpapers hold text / random bytes / a BMP /
#              nothing: "/s" shows no box and runs until a key, on the BMP's
#              picture or, where none can be read, on the fill colour
#   wall-truncated
#            - the three built-in wallpapers are JPEGs cut off halfway: "/s"
#              shows the picture (the missing rows grey) and runs until a key
#   wall-own-zero-alpha, wall-own-v5-565, wall-own-rle8, wall-own-wide
#            - the three built-in wallpapers are one of the user's pictures
#              (USER_WALLS_DIR): a 32-bit BMP whose fourth bytes are 0, a 565
#              BMP with the 124-byte header, an RLE8 BMP, a JPEG 40000 pixels
#              wide: "/s" shows that picture (its top right quadrant's colour
#              at the screen's top right) and runs until a key
#   words-huge, words-binary
#            - a 50 MB added-idioms file of records / of random bytes: "/s"
#              shows a full picture, and a key ends it
#   words-long
#            - added idioms with meanings of 200 characters and readings of 60,
#              preferred, at the fastest speed: "/s" keeps running while they
#              are crawled, shown and completed, and a key ends it
#   ini-garbage, ini-count
#            - "Settei.ini" full of garbage / with [Picture] Count=2000000000:
#              "/s" shows a full picture, and a key ends it
#   dialog-words-huge, dialog-words-binary, dialog-ini-garbage, dialog-ini-count
#            - the same files under "/c": the settings dialog opens and closing
#              it at once changes no file but the keys it writes on closing
# Usage: HostileUserFilesE2E.sh CASE DIST_DIR SHOTS_DIR [USER_WALLS_DIR]
set -uo pipefail
case_name=$1 dist=$2 shots=$3 walls=${4:-}
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/saver-session.sh"

fail() { echo "FAIL: $case_name: $*"; exit 1; }
saver_e2e_begin "$dist"
data=$work/PelloranthScrData
mkdir -p "$shots"

title='ミネリアペロラント'
dialog_title='ミネリアペロラントの設定'
# Bounds, generous: other Wine programs may share the machine.
start_bound=40 end_bound=20

# UTF-8 text as the code-page-932 bytes the program reads.
cp932() { iconv -f UTF-8 -t CP932; }

# COUNT bytes that look random but are the same in every run: the packed
# archive's, from its middle on, over and over.
binary_bytes() {
  local count=$1
  # The loop ends when head has enough and tail finds its pipe closed.
  while tail -c +4097 "$dist/PelloranthScrData/data.orx"; do :; done 2>/dev/null | head -c "$count"
}

# An added-idioms file of at least SIZE_MB megabytes of valid records.
make_huge_words() {
  local file=$1 size_mb=$2 block=$work/block.txt i
  { for i in $(seq 1 15); do printf 'ヘッダー %d\r\n' "$i"; done; } | cp932 >"$file"
  printf '一石二鳥\r\nひとつの行いで二つの得をすること\r\nいっせきにちょう\r\n' | cp932 >"$block"
  for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do cat "$block" "$block" >"$block.2" && mv "$block.2" "$block"; done
  for i in $(seq 1 $(( size_mb * 1048576 / $(stat -c %s "$block") + 1 ))); do cat "$block"; done >>"$file"
  rm -f "$block"
}

# Twenty-five added idioms whose meanings and readings are far wider than the
# screen, and settings that prefer them at the fastest speed.
make_long_words() {
  local words=$1 ini=$2 kanji=春夏秋冬東西南北上下左右前後内外天地日月山川草木花鳥風雪雨雲星海空光金銀銅鉄石玉 n i
  {
    for i in $(seq 1 15); do printf 'ヘッダー %d\r\n' "$i"; done
    for n in $(seq 0 24); do
      printf '%s\r\n' "${kanji:n:4}"
      for i in $(seq 1 5); do printf '%s' "$kanji"; done
      printf '\r\n'
      for i in $(seq 1 12); do printf 'あいうえお'; done
      printf '\r\n'
    done
  } | cp932 >"$words"
  printf '[TuikaJukugo]\r\nYusen=1\r\n[Settei]\r\nSpeed=1\r\nWaitTime=1\r\n' >"$ini"
}

# A settings file of garbage: random bytes, absurd numbers, keys outside any
# section, a line of 200,000 characters and a section name without its bracket.
make_garbage_ini() {
  local file=$1
  {
    printf 'Speed=3\r\nno section at all\r\n'
    binary_bytes 4096
    printf '\r\n[Settei]\r\nSpeed=99999999999999999999999\r\nWaitTime=-0x\r\nIkisakiHyoji=yes\r\n'
    printf 'ImiHyoji=%s\r\n' "$(head -c 200000 /dev/zero | tr '\0' '9')"
    printf '[Picture\r\nAdd=1\r\nCount=-2147483648\r\n[Picture]\r\nAdd=$FFFFFFFF\r\nCount=0x7FFFFFFF\r\n'
    printf '3=%s\r\n' "$(head -c 300000 /dev/zero | tr '\0' 'A')"
    printf '[Font]\r\nName=%s\r\n' "$(head -c 100000 /dev/zero | tr '\0' 'F')"
    printf '[BGM]\r\nSingle=1\r\nName=\\\\?\\Z:\\nowhere\\%s.mid\r\nRandom=0x1\r\nFolda=C:\\nowhere\r\n' \
      "$(head -c 5000 /dev/zero | tr '\0' 'm')"
    binary_bytes 4096
  } >"$file"
}

# A settings file whose picture list claims two thousand million entries; the
# other keys hold what the dialog writes when it closes, so it rewrites nothing.
make_count_ini() {
  printf '[Picture]\r\nAdd=1\r\nCount=2000000000\r\n3=C:\\nowhere\\a.jpg\r\n[Settei]\r\nSpeed=5\r\nWaitTime=5\r\nIkisakiHyoji=1\r\nImiHyoji=1\r\n[TuikaJukugo]\r\nYusen=0\r\nMurukanbel=0\r\nTirunax=0\r\n' >"$1"
}

# Checksums of every file of the data folder; under "/c" the settings file,
# which the dialog writes when it closes, is looked at on its own.
checksums() {
  local skip=
  [[ $case_name == dialog-* ]] && skip=Settei.ini
  saver_checksums "$data" "$skip"
}

# saver_wait_end that also watches for the crash box: true when the program
# ends within SECONDS; fails the case at once when a crash box appears.
wait_end_watching() {
  local limit=$1 step
  for step in $(seq 1 $((limit * 10))); do
    saver_crash_box && fail "Wine's crash box appeared"
    saver_ended && return 0
    sleep 0.1
  done
  return 1
}

# A shown window titled exactly NAME.
shown_window() {
  local id
  id=$(shown_windows "$1" | head -1)
  [ -n "$id" ] && echo "$id"
}

# The first shown window titled exactly NAME within SECONDS, in $win.
wait_window() {
  local name=$1 limit=$2 step
  win=
  for step in $(seq 1 $((limit * 10))); do
    saver_crash_box && fail "Wine's crash box appeared"
    win=$(shown_window "$name")
    [ -n "$win" ] && return 0
    kill -0 "$PX_SAVER_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The program ended with status 0; Wine hands an unhandled exception's code on
# as its low byte (5 for an access violation).
check_status() {
  [ "$PX_SAVER_STATUS" -eq 0 ] ||
    fail "the program ended with status $PX_SAVER_STATUS$([ "$PX_SAVER_STATUS" -eq 5 ] && echo ' (access violation)')"
}

# "/s" runs and shows a full picture within the bound, keeps running for HOLD
# more seconds (0 unless given), and a key press ends it.
saver_runs() {
  local hold=${1:-0} started=$SECONDS shot=$shots/hostile-$case_name.png c=0
  saver_start "$work" /s
  wait_window PelloranthSaverForm "$start_bound" || fail "no saver window within ${start_bound} s"
  while [ $((SECONDS - started)) -lt "$start_bound" ]; do
    sleep 2
    saver_ended && fail "the saver ended by itself"
    shown_window "$title" >/dev/null && fail "an error box appeared"
    saver_crash_box && fail "Wine's crash box appeared"
    saver_shot "$shot"
    c=$(identify -format '%k' "$shot")
    [ "$c" -ge 1000 ] && break
  done
  echo "screenshot: $shot (after $((SECONDS - started)) s)"
  [ "$c" -ge 1000 ] || fail "the screen has only $c colours after ${start_bound} s: no wallpaper, road and leaves"
  started=$SECONDS
  while [ $((SECONDS - started)) -lt "$hold" ]; do
    sleep 1
    saver_ended && fail "the saver ended by itself after $((SECONDS - started)) s of play"
    saver_crash_box && fail "Wine's crash box appeared"
  done
  [ "$hold" -gt 0 ] && saver_shot "$shot" && echo "screenshot after ${hold} s of play: $shot"
  saver_press_key
  wait_end_watching "$end_bound" || fail "a key press did not end the saver within ${end_bound} s"
  check_status
}

# "/c" opens the settings dialog; closing it at once ends the program.
dialog_opens() {
  local X Y WIDTH HEIGHT SCREEN side
  saver_start "$work" /c
  wait_window "$dialog_title" "$start_bound" || fail "no settings dialog within ${start_bound} s"
  sleep 1
  saver_crash_box && fail "Wine's crash box appeared"
  saver_shot "$shots/hostile-$case_name.png"
  echo "screenshot: $shots/hostile-$case_name.png"
  # A real key press, to the focused window: a key event sent to one window
  # leaves Wine's keyboard state astray for the programs after it.
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key alt+F4 2>/dev/null
  if ! wait_end_watching 5; then
    # No window manager may take the key: the caption's close button then.
    eval "$(xdotool getwindowgeometry --shell "$win")"
    side=$(((WIDTH - 498) / 2))
    xdotool mousemove $((X + WIDTH - side - 10)) $((Y + HEIGHT - 480 - side - 10)) click 1
    wait_end_watching "$end_bound" || fail "the dialog did not close"
  fi
  check_status
}

words=$data/追加問題.txt
ini=$data/Settei.ini
case $case_name in
wall-text) for i in 0 1 2; do printf 'これは壁紙ではありません\r\n' | cp932 >"$data/kabe_$i.jpg"; done ;;
wall-random) for i in 0 1 2; do binary_bytes 65536 >"$data/kabe_$i.jpg"; done ;;
wall-bmp) for i in 0 1 2; do convert -size 64x48 xc:red "bmp3:$data/kabe_$i.jpg"; done ;;
wall-empty) for i in 0 1 2; do : >"$data/kabe_$i.jpg"; done ;;
wall-own-*)
  own=$(ls "$walls/${case_name#wall-own-}".* 2>/dev/null | head -1)
  [ -f "$own" ] || fail "no wallpaper for the case in '$walls' (the native tree writes them)"
  for i in 0 1 2; do cp "$own" "$data/kabe_$i.jpg"; done
  ;;
wall-truncated)
  for i in 0 1 2; do
    head -c $(($(stat -c %s "$data/kabe_$i.jpg") / 2)) "$data/kabe_$i.jpg" >"$work/cut" && mv "$work/cut" "$data/kabe_$i.jpg"
  done
  ;;
words-huge | dialog-words-huge) make_huge_words "$words" 50 ;;
words-binary | dialog-words-binary) binary_bytes $((50 * 1048576)) >"$words" ;;
words-long) make_long_words "$words" "$ini" ;;
ini-garbage | dialog-ini-garbage) make_garbage_ini "$ini" ;;
ini-count | dialog-ini-count) make_count_ini "$ini" ;;
*) fail "unknown case" ;;
esac
before=$(checksums)
[ -f "$ini" ] && cp "$ini" "$work/Settei.ini.before"

case $case_name in
words-long) saver_runs 20 ;;
wall-* | words-* | ini-*) saver_runs ;;
dialog-*) dialog_opens ;;
esac

case $case_name in
wall-own-*)
  # The sky of the screen's top right, which nothing but the wallpaper covers.
  shot=$shots/hostile-$case_name.png
  read -r r g b <<<"$(convert "$shot" -crop 60x30+570+10 +repage -resize '1x1!' \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)"
  echo "top right: $r $g $b"
  for d in $((r - 30)) $((g - 150)) $((b - 200)); do
    [ "${d#-}" -le 12 ] || fail "the screen's top right is not the picture's (30 150 200): $shot"
  done
  ;;
esac

after=$(checksums)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after")
  fail "files of the data folder changed"
fi
case $case_name in
dialog-ini-count)
  # It already held what the dialog writes on closing.
  cmp -s "$ini" "$work/Settei.ini.before" || fail "the settings file changed"
  ;;
dialog-ini-garbage)
  # Unusable values were shown, and so written back, as the defaults; the
  # dialog's writes kept the keys it does not own.
  for line in Speed=5 WaitTime=5 IkisakiHyoji=1 ImiHyoji=1; do
    grep -a -q -x "$line"$'\r' "$ini" || fail "the settings file lacks $line after closing"
  done
  grep -a -q -x $'Count=0x7FFFFFFF\r' "$ini" || fail "closing lost the picture count"
  ;;
esac
echo "PASS: $case_name"
