#!/usr/bin/env bash
# ctest's emulator for the Windows test build: runs one program under Wine.
source "$(dirname "$0")/../scripts/wine-env.sh"
exec "$PX_WINE" "$@"
