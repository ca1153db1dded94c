#!/usr/bin/env bash
# Creates the Wine prefix of the build tree once: a 64-bit prefix whose Japanese
# UI fonts are mapped to the installed IPA fonts.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
[ -f "$WINEPREFIX/.px-stamp" ] && exit 0
mkdir -p "$WINEPREFIX"
"$PX_WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
reg=$WINEPREFIX/px-fonts.reg
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  printf '"ＭＳ Ｐ明朝"="IPAPMincho"\r\n"ＭＳ 明朝"="IPAMincho"\r\n'
  printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
"$PX_WINE" regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "Z:${reg//\//\\}")" </dev/null >/dev/null 2>&1
"$PX_WINESERVER" -w
touch "$WINEPREFIX/.px-stamp"
