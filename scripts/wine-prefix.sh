#!/usr/bin/env bash
# Makes the Wine prefix of the build tree, and brings it up to date when the
# settings below change: a 64-bit prefix whose Japanese UI fonts are mapped to
# the installed IPA fonts, and whose windows Wine manages itself. The X screens
# here have no window manager, and Wine waits two seconds for one to withdraw
# each managed window that a program hides: every closing of a dialog would take
# that long. The control tests, which hold the keyboard focus, run in a Wine
# desktop of the screen's size, where Wine alone decides which window is active,
# as Windows does. On the bare screen Wine follows the X focus too: when a box
# closes, Wine asks X to focus the owner again with the time of the last message
# it took, which is older than the box's unmapping, so X keeps the focus on its
# root window. When Wine reads the owner's focus-out of the box's showing only
# after that (a box a test answers at once), it takes the focus to be another
# program's and gives the foreground to the desktop: the owner loses the focus
# just after it got it back. Quick when the prefix is ready; several tests may
# run it at once.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX/.px-lock"
flock 9
reg=$WINEPREFIX/px-settings.reg
wanted=$(mktemp)
trap 'rm -f "$wanted"' EXIT
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  printf '"ＭＳ Ｐ明朝"="IPAPMincho"\r\n"ＭＳ 明朝"="IPAMincho"\r\n'
  printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n'
  printf '"Managed"="N"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\forms_controls_tests.exe\\Explorer]\r\n'
  printf '"Desktop"="Focus"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n'
  printf '"Focus"="640x480"\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$wanted"
[ -f "$WINEPREFIX/.px-stamp" ] && cmp -s "$wanted" "$reg" && exit 0
[ -f "$WINEPREFIX/system.reg" ] || "$PX_WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
cp "$wanted" "$reg"
"$PX_WINE" regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "Z:${reg//\//\\}")" </dev/null >/dev/null 2>&1
# The registry reaches the disk when the server ends; a server kept running on
# purpose (wineserver -p) never does, and keeps the keys for its programs.
timeout 30 "$PX_WINESERVER" -w || true
touch "$WINEPREFIX/.px-stamp"
