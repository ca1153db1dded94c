# Sourced: the environment every Wine process of the build and tests runs in.
# A 64-bit prefix inside the build tree, Japanese locale so the ANSI code page is
# 932, no Wine debug output. Wine here is the 64-bit one (no 32-bit code runs on
# these machines).
_px_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export PX_BUILD=${PX_BUILD:-$_px_root/build}
export WINEPREFIX=${WINEPREFIX:-$PX_BUILD/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINELOADER=/usr/lib/wine/wine64
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
PX_WINE=/usr/lib/wine/wine64
PX_WINESERVER=/usr/lib/wine/wineserver64
[ -x "$PX_WINESERVER" ] || PX_WINESERVER=wineserver
