#!/usr/bin/env bash
# ctest's emulator for the Windows test build: runs one program under Wine.
source "$(dirname "$0")/../scripts/wine-env.sh"
# A test run alone, on a fresh build, gets the prefix the whole run makes.
bash "$(dirname "$0")/../scripts/wine-prefix.sh"
exec "$PX_WINE" "$@"
