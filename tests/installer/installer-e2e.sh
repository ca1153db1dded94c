#!/usr/bin/env bash
# End-to-end test of the installer under Wine, in a fresh prefix of its own, fed
# with a copy of the real shipped layout (the installer, the saver, the read-me
# and the data files as the build leaves them): cancelling installs nothing; an
# installation puts every shipped file into the prefix's Windows folder byte for
# byte and opens the read-me beside the installer; the installed saver then runs
# "/s" from the Windows folder, shows its picture and ends on a key press; a
# second installation keeps the user's added idioms and removes old wallpaper
# bitmaps; real key presses work the buttons (Tab and Enter on キャンセル, or
# Esc, end it without installing, Tab, Tab and Enter on インストール install); a shipped
# layout without one data file reports failure naming it.
# Every Wine call is bounded by a timeout.
# usage: installer-e2e.sh <shipped layout folder> <installer_driver.exe> <work folder>
set -euo pipefail
dist=$1 driver=$2 work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/saver-session.sh"
[ -n "${DISPLAY:-}" ] || { echo "installer-e2e: no X display, skipped"; exit 77; }
[ -f "$dist/PelloranthSaverSetUp.exe" ] && [ -f "$dist/ミネリアペロラント.scr" ] || { echo "installer-e2e: FAIL: no layout in $dist"; exit 1; }

n=0
while [ -e "$work/wp-installer-$n" ]; do n=$((n + 1)); done
export WINEPREFIX=$work/wp-installer-$n
layout=$work/layout-$n
shots=$work/shots-$n
windir=$WINEPREFIX/drive_c/windows
cleanup() {
  saver_stop
  timeout 30 "$PX_WINESERVER" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" "$layout" "$work/driver-$n.exe"
}
trap cleanup EXIT

fail() { echo "installer-e2e: FAIL: $*"; exit 1; }
winpath() { local p=$1; echo "Z:${p//\//\\}"; }
wine_run() { timeout "$1" "$PX_WINE" "${@:2}" </dev/null >>"$work/wine-$n.log" 2>&1; }

echo "== fresh prefix $WINEPREFIX"
# A Japanese system's fonts, as the saver's texts ask for them by name.
timeout 300 bash "$root/scripts/wine-prefix.sh" >>"$work/wine-$n.log" 2>&1 || fail "prefix"
cp "$driver" "$work/driver-$n.exe"
rec=$(winpath "$work/driver-$n.exe")
wine_run 60 reg add 'HKCR\.txt' /ve /d txtfile /f || fail "reg .txt"
wine_run 60 reg add 'HKCR\txtfile\shell\open\command' /ve /d "\"$rec\" record \"%1\"" /f || fail "reg txtfile"
opened=$work/opened.log
rm -f "$opened"

# The shipped files of the layout, copied so that a case can take one away. The
# layout's data folder also serves the saver run in place (its read-me copy,
# settings a test may have left): that is not what the installer takes.
data_files=(kabe_0.jpg kabe_1.jpg kabe_2.jpg data.orx seikai.wav 追加問題.txt)
mkdir -p "$layout/PelloranthScrData"
cp "$dist/PelloranthSaverSetUp.exe" "$dist/ミネリアペロラント.scr" "$dist/ReadMe.txt" "$layout/"
for f in "${data_files[@]}"; do cp "$dist/PelloranthScrData/$f" "$layout/PelloranthScrData/"; done

title="ミネリアペロラントのインストール"
ok_text="ミネリアペロラントをインストールしました。|「コントロールパネル」－「画面」－「スクリーンセーバー」で|「ミネリアペロラント」 を設定してください。"
failed_text="ミネリアペロラントのインストールに失敗しました。"
result=$work/result-$n.txt

press() {  # press <button caption>
  wine_run 120 "$driver" press "$(winpath "$layout/PelloranthSaverSetUp.exe")" "$(winpath "$result")" "$1" ||
    { cat "$result" 2>/dev/null; fail "driver ($1)"; }
  cat "$result"
}
# Every installed file is byte for byte the shipped one, and the data folder
# holds nothing else but the files named as arguments.
expect_installed() {
  local installed expected f
  for f in "${data_files[@]}"; do
    [ "$f" = 追加問題.txt ] && continue
    cmp -s "$dist/PelloranthScrData/$f" "$windir/PelloranthScrData/$f" || fail "$f differs or is missing"
  done
  cmp -s "$dist/ReadMe.txt" "$windir/PelloranthScrData/ReadMe.txt" || fail "ReadMe.txt differs"
  cmp -s "$dist/ミネリアペロラント.scr" "$windir/ミネリアペロラント.scr" || fail "saver differs"
  installed=$(cd "$windir/PelloranthScrData" && ls -A | sort)
  expected=$(printf '%s\n' "${data_files[@]}" ReadMe.txt "$@" | sort)
  [ "$installed" = "$expected" ] || fail "the installed data folder holds: $installed"
}

echo "== cancel"
press "キャンセル"
grep -q '^box' "$result" && fail "cancel showed a box"
[ -e "$windir/PelloranthScrData" ] || [ -e "$windir/ミネリアペロラント.scr" ] && fail "cancel installed"

echo "== first installation"
press "インストール"
grep -qxF "box $title: $ok_text" "$result" || fail "no success box"
expect_installed
cmp -s "$dist/PelloranthScrData/追加問題.txt" "$windir/PelloranthScrData/追加問題.txt" || fail "idioms file"
# The shell starts the opener on its own; give it time (a loaded machine is slow).
for i in $(seq 1 600); do grep -qxF "$(winpath "$layout/ReadMe.txt")" "$opened" 2>/dev/null && break; sleep 0.1; done
grep -qxF "$(winpath "$layout/ReadMe.txt")" "$opened" || fail "read-me beside the installer not opened"

echo "== the installed saver, started from the Windows folder"
# Its working folder is elsewhere: it finds its data beside its program file.
mkdir -p "$shots"
saver_start_at "$WINEPREFIX/drive_c" 'C:\windows\ミネリアペロラント.scr' /s
saver_shows "$shots" installed || fail "the installed saver shows no full, changing picture"
saver_press_key
saver_wait_end 5 || fail "a key press did not end the installed saver within 5 seconds"
for folder in "$windir" "$WINEPREFIX/drive_c"; do
  [ ! -e "$folder/GXQuoxa_DebugLog.txt" ] || fail "the installed saver wrote a debug log into $folder"
done
expect_installed

echo "== second installation over a used one"
printf 'my own idioms\r\n' > "$windir/PelloranthScrData/追加問題.txt"
printf 'old' > "$windir/PelloranthScrData/kabe_1.bmp"
printf 'mine' > "$windir/PelloranthScrData/other.bmp"
printf 'stale' > "$windir/PelloranthScrData/data.orx"
press "インストール"
grep -qxF "box $title: $ok_text" "$result" || fail "no success box the second time"
expect_installed other.bmp
[ "$(cat "$windir/PelloranthScrData/追加問題.txt")" = $'my own idioms\r' ] || fail "user's idioms overwritten"
[ -e "$windir/PelloranthScrData/kabe_1.bmp" ] && fail "old wallpaper bitmap kept"
[ -e "$windir/PelloranthScrData/other.bmp" ] || fail "other file removed"

# Shown windows titled exactly like the installer, but for the one given.
other_windows() {
  local id
  for id in $(shown_windows "$title"); do
    [ "$id" != "${1:-}" ] && echo "$id"
  done
  return 0
}
# keyboard KEY...: starts the installer, types the keys into its window, answers
# a box it then shows with Enter, and waits for its end.
keyboard() {
  local win= box= pid i
  (cd "$layout" && exec timeout 120 "$PX_WINE" PelloranthSaverSetUp.exe </dev/null >>"$work/wine-$n.log" 2>&1) &
  pid=$!
  for i in $(seq 1 600); do
    win=$(other_windows | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no installer window for the keyboard"
  sleep 0.5
  # No window manager hands a new window the keyboard.
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  for key in "$@"; do
    xdotool key "$key" || true
    sleep 0.2
  done
  for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    box=$(other_windows "$win" | head -1)
    if [ -n "$box" ]; then
      sleep 0.3
      xdotool windowfocus --sync "$box" 2>/dev/null || true
      xdotool key Return || true
      sleep 0.5
    fi
    sleep 0.1
  done
  wait "$pid" 2>/dev/null || fail "the installer did not end after the keys $*"
}

echo "== keyboard: Tab to the cancel button, Enter"
rm "$windir/ミネリアペロラント.scr"
keyboard Tab Return
[ -e "$windir/ミネリアペロラント.scr" ] && fail "Tab and Enter on キャンセル installed"

echo "== keyboard: Esc, the cancel button's key"
keyboard Escape
[ -e "$windir/ミネリアペロラント.scr" ] && fail "Esc installed"

echo "== keyboard: Tab twice round to the install button, Enter"
keyboard Tab Tab Return
cmp -s "$dist/ミネリアペロラント.scr" "$windir/ミネリアペロラント.scr" || fail "Tab, Tab and Enter on インストール did not install"

echo "== a data file missing from the shipped layout"
rm "$layout/PelloranthScrData/data.orx"
sleep 2  # an opener of the second installation may still be on its way
opened_before=$(wc -l < "$opened")
press "インストール"
sleep 2
grep -qxF "box $title: $failed_text|PelloranthScrData\\data.orx" "$result" || fail "failure not reported by name"
[ "$(wc -l < "$opened")" = "$opened_before" ] || fail "read-me opened after a failure"
echo "installer-e2e: passed"
