#!/usr/bin/env bash
# The settings dialog of the built saver end to end under Wine, over a data
# folder that fails it, as a user meets it. Cases:
#   alone - the saver alone in a folder, without its data folder: "/c", then
#           Alt+F4 (Esc on every box) at most three times ends the program
#   held  - another program holds Settei.ini for a few milliseconds again and
#           again while "/c" opens (3 of every 6, 1 of every 2 or 2 of every 3);
#           once it has let go, an untouched close leaves the file byte for
#           byte as it was, in every one of twelve runs
#   unicode - Settei.ini saved as Unicode (UTF-16 LE with its mark) with values
#           other than the defaults: "/c" shows no box, and an untouched close
#           leaves the file byte for byte as it was
# Usage: SettingsCloseE2E.sh CASE DIST_DIR HOLDER
set -uo pipefail
case_name=$1 dist=$2 holder=$3
source "$(dirname "$0")/DialogSession.sh"

fail() { echo "FAIL: $*"; exit 1; }
dialog_e2e_begin
saver=ミネリアペロラント.scr
[ -f "$dist/$saver" ] || fail "no program in $dist"

# copy_layout: the saver and its data folder in $work; $ini is its settings
# file, $stored the bytes that file is to keep.
copy_layout() {
  cp "$dist/$saver" "$work/"
  cp -r "$dist/PelloranthScrData" "$work/"
  ini=$work/PelloranthScrData/Settei.ini
  stored=$work/Settei.ini.stored
}
# wait_dialog: Esc on the boxes shown before the dialog; $win is the dialog.
wait_dialog() {
  win=
  for i in $(seq 1 300); do
    dismiss_boxes
    win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1)
    [ -n "$win" ] && return 0
    dialog_ended && fail "the program ended before its dialog showed"
    sleep 0.1
  done
  fail "no window titled $title"
}
# close_dialog TRIES: Alt+F4 (or the close button), Esc on each box it brings,
# until the program ends; fails when it takes more than TRIES closings.
close_dialog() {
  local tries=$1 n
  for n in $(seq 1 "$tries"); do
    close_window "$win" 498 480 box_or_end || fail "closing #$n brought neither a box nor the end"
    dismiss_boxes
    for i in $(seq 1 30); do dialog_ended && break; sleep 0.1; done
    dialog_ended && { closings=$n; return 0; }
  done
  fail "the program still runs after $tries closings"
}

case $case_name in
alone)
  mkdir "$work/alone"
  cp "$dist/$saver" "$work/alone/"
  boxes=0
  dialog_start "$work/alone" "$saver"
  wait_dialog
  close_dialog 3
  echo "ended after $closings closings and $boxes boxes"
  ;;
held)
  copy_layout
  # Every key the closing could write stands in the file, so an untouched close has nothing to change.
  printf '[Settei]\r\nSpeed=9\r\nWaitTime=2\r\nIkisakiHyoji=0\r\nImiHyoji=0\r\n[Picture]\r\nAdd=1\r\nCount=1\r\n3=C:\\p.bmp\r\n[TuikaJukugo]\r\nYusen=1\r\nMurukanbel=0\r\nTirunax=0\r\n' > "$stored"
  met=0 run=0
  for pattern in "3 6" "1 2" "2 3" "3 6" "1 2" "2 3" "3 6" "1 2" "2 3" "3 6" "1 2" "2 3"; do
    run=$((run + 1))
    read -r hold period <<< "$pattern"
    cp "$stored" "$ini"
    boxes=0
    rm -f "$work/holding"
    (cd "$work/PelloranthScrData" && exec "$PX_WINE" "$holder" Settei.ini "$hold" "$period" 30000 ../holding \
      </dev/null >/dev/null 2>&1) &
    helper_pid=$!
    for i in $(seq 1 100); do [ -e "$work/holding" ] && break; sleep 0.1; done
    [ -e "$work/holding" ] || fail "the other program did not start holding Settei.ini"
    dialog_start "$work" "$saver"
    wait_dialog
    kill "$helper_pid" 2>/dev/null
    wait "$helper_pid" 2>/dev/null
    helper_pid=
    sleep 0.3
    dismiss_boxes
    [ "$boxes" -gt 0 ] && met=$((met + 1))
    close_dialog 2
    cmp -s "$stored" "$ini" ||
      fail "run $run (held $hold of every $period ms): the untouched close changed Settei.ini: $(tr -d '\r' < "$ini" | tr '\n' ' ')"
  done
  echo "$run untouched closes left Settei.ini as it was; $met of the showings met the hold"
  ;;
unicode)
  copy_layout
  # As a text editor saves it when the user picks Unicode; every key the
  # closing could write stands in it, so an untouched close has nothing to change.
  { printf '\xff\xfe'
    printf '[Settei]\r\nSpeed=9\r\nWaitTime=8\r\nIkisakiHyoji=0\r\nImiHyoji=0\r\n[TuikaJukugo]\r\nYusen=1\r\nMurukanbel=0\r\nTirunax=0\r\n[BGM]\r\nSingle=1\r\nRandom=0\r\nName=C:\\音楽\\曲.mid\r\n' |
      iconv -f UTF-8 -t UTF-16LE; } > "$stored" || fail "no Unicode file made"
  cp "$stored" "$ini"
  boxes=0
  dialog_start "$work" "$saver"
  wait_dialog
  sleep 0.5
  dismiss_boxes
  [ "$boxes" -eq 0 ] || fail "the showing brought $boxes boxes"
  close_dialog 1
  [ "$boxes" -eq 0 ] || fail "the closing brought $boxes boxes"
  cmp -s "$stored" "$ini" ||
    fail "the untouched close changed the Unicode Settei.ini: $(iconv -f UTF-16 -t UTF-8 < "$ini" | tr -d '\r' | tr '\n' ' ')"
  echo "the untouched close left the Unicode Settei.ini as it was"
  ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok"
