#!/usr/bin/env bash
# The settings dialog end to end under Wine: "/c" shows the dialog (a screenshot
# is kept); real key presses Tab from the first control along the tab order to
# "最初から意味を表示する" and Space unchecks it; a mouse click on
# "行き先の文字を赤く表示する" unchecks that one; closing the window writes both
# keys. Then, over a stored list of two wallpapers, the keyboard alone opens the
# picker and removes both entries with "削除", which takes the focus from the
# button each time. Usage: SettingsE2E.sh PROGRAM DATA_DIR SHOTS_DIR
set -uo pipefail
program=$1 data=$2 shots=$3
source "$(dirname "$0")/DialogSession.sh"

fail() { echo "FAIL: $*"; exit 1; }
dialog_e2e_begin
cp "$program" "$work/settings.exe"
cp -r "$data/PelloranthScrData" "$work/"
mkdir -p "$shots"

ini=$work/PelloranthScrData/Settei.ini
# start_dialog: starts the settings mode and waits for its window ($win).
start_dialog() {
  dialog_start "$work" settings.exe
  win=$(find_window "$title")
  [ -n "$win" ] || fail "no window titled $title"
  sleep 1
}

start_dialog
import -window root "$shots/settings-dialog.png" || fail "no screenshot"
echo "screenshot: $shots/settings-dialog.png"

# Without a settings file the enabled controls in tab order are: 四文字言葉の追加
# (focused first), 書体の変更, 別の壁紙を追加する, the music group, ヘルプを見る,
# 追加した言葉を優先して表示する, the two sliders, 行き先の文字を赤く表示する and
# 最初から意味を表示する: nine Tabs. No window manager hands the keyboard over.
xdotool windowfocus --sync "$win" 2>/dev/null
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab space
sleep 0.3

# The frame around the 498 x 480 client area: equal sides and bottom, the caption on top.
eval "$(xdotool getwindowgeometry --shell "$win")"
side=$(( (WIDTH - 498) / 2 ))
left=$(( X + side )) top=$(( Y + HEIGHT - 480 - side ))
xdotool mousemove $(( left + 60 )) $(( top + 175 )) click 1
sleep 0.5
xdotool mousemove $(( left + 10 )) $(( top + 470 ))
close_window "$win" 498 480 dialog_ended || fail "the dialog did not close"
pid=
[ -f "$ini" ] || fail "closing wrote no settings file"
grep -q '^IkisakiHyoji=0' "$ini" || fail "the click was not stored: $(tr -d '\r' < "$ini" | tr '\n' ' ')"
grep -q '^ImiHyoji=0' "$ini" || fail "Tab and Space did not reach the box: $(tr -d '\r' < "$ini" | tr '\n' ' ')"

# With extra wallpapers on, Tab from 四文字言葉の追加 reaches 壁紙の選択; Space
# opens the picker, whose keys are: Tab to the list, Down to select, Tab to 削除,
# Space; twice.
printf '[Picture]\r\nAdd=1\r\nCount=2\r\n3=C:\\nowhere\\a.bmp\r\n4=C:\\nowhere\\b.bmp\r\n' > "$ini"
start_dialog
xdotool windowfocus --sync "$win" 2>/dev/null
keys Tab space
picker=$(find_window '^壁紙の選択$')
[ -n "$picker" ] || fail "Tab and Space on 壁紙の選択 opened no picker"
sleep 0.5
xdotool windowfocus --sync "$picker" 2>/dev/null
keys Tab Down Tab space Tab Down Tab space
picker_gone() { [ -z "$(xdotool search --onlyvisible --name '^壁紙の選択$' 2>/dev/null)" ]; }
close_window "$picker" 476 296 picker_gone || fail "the picker did not close"
grep -q '^Count=0' "$ini" || fail "the keyboard did not remove both pictures: $(tr -d '\r' < "$ini" | tr '\n' ' ')"
close_window "$win" 498 480 dialog_ended || fail "the dialog did not close after the picker"
pid=
echo "ok"
