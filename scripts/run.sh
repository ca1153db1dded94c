#!/usr/bin/env bash
# Builds everything and starts the saver from the ready-to-run layout under Wine.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$PX_ROOT/scripts/build.sh"
scr=$PX_BUILD/dist64/ミネリアペロラント.scr
if [ ! -f "$scr" ]; then
  echo "run: the saver is not built yet; once it is, this starts: wine \"$scr\" /s"
  exit 0
fi
