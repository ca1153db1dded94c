#!/usr/bin/env bash
# The settings dialog end to end under Wine: "/c" shows the dialog (a screenshot
# is kept); real key presses Tab from the first control along the tab order to
# "最初から意味を表示する" and Space unchecks it; a mouse click on
# "行き先の文字を赤く表示する" unchecks that one; closing the window writes both
# keys. Usage: SettingsE2E.sh PROGRAM DATA_DIR SHOTS_DIR
set -uo pipefail
program=$1 data=$2 shots=$3
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine-env.sh"
source "$root/scripts/xvfb.sh"

fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  xvfb_end
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_ensure || fail "no X screen"
cp "$program" "$work/settings.exe"
cp -r "$data/PelloranthScrData" "$work/"
mkdir -p "$shots"

(cd "$work" && exec "$PX_WINE" settings.exe /c) &
pid=$!
title='ミネリアペロラントの設定'
win=
for i in $(seq 1 300); do
  win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window titled $title"
sleep 1
import -window root "$shots/settings-dialog.png" || fail "no screenshot"
echo "screenshot: $shots/settings-dialog.png"

# Without a settings file the enabled controls in tab order are: 四文字言葉の追加
# (focused first), 書体の変更, 別の壁紙を追加する, the music group, ヘルプを見る,
# 追加した言葉を優先して表示する, the two sliders, 行き先の文字を赤く表示する and
# 最初から意味を表示する: nine Tabs. No window manager hands the keyboard over.
xdotool windowfocus --sync "$win" 2>/dev/null
for i in $(seq 1 9); do
  xdotool key Tab
  sleep 0.1
done
xdotool key space
sleep 0.5

# The frame around the 498 x 480 client area: equal sides and bottom, the caption on top.
eval "$(xdotool getwindowgeometry --shell "$win")"
side=$(( (WIDTH - 498) / 2 ))
left=$(( X + side )) top=$(( Y + HEIGHT - 480 - side ))
xdotool mousemove $(( left + 60 )) $(( top + 175 )) click 1
sleep 0.5
xdotool mousemove $(( left + 10 )) $(( top + 470 ))
xdotool key --window "$win" alt+F4 2>/dev/null
for i in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  # No window manager may take the key: the caption's close button then.
  xdotool mousemove $(( X + WIDTH - side - 10 )) $(( top - 10 )) click 1
  for i in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
fi
kill -0 "$pid" 2>/dev/null && fail "the dialog did not close"
pid=
ini=$work/PelloranthScrData/Settei.ini
[ -f "$ini" ] || fail "closing wrote no settings file"
grep -q '^IkisakiHyoji=0' "$ini" || fail "the click was not stored: $(tr -d '\r' < "$ini" | tr '\n' ' ')"
grep -q '^ImiHyoji=0' "$ini" || fail "Tab and Space did not reach the box: $(tr -d '\r' < "$ini" | tr '\n' ' ')"
echo "ok"
