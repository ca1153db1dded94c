#!/usr/bin/env bash
# Builds every tree and runs every test: the native tests, then the Windows test
# build under Wine on a private 640 x 480 Xvfb screen. Cleans up whatever happens.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$PX_ROOT/scripts/build.sh"
source "$PX_ROOT/scripts/wine-env.sh"

xvfb_pid=
cleanup() {
  "$PX_WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 || true
}
trap cleanup EXIT

status=0
case " $PX_TREES " in *" native "*)
  echo "== native tests"
  (cd "$PX_BUILD/native" && ctest --output-on-failure -j "$PX_JOBS" -LE bench) || status=1
  # Each fuzz target for a short bounded time; scripts/fuzz.sh alone runs them longer.
  echo "== fuzz targets"
  PX_FUZZ_JOBS=${PX_FUZZ_JOBS:-2} bash "$PX_ROOT/scripts/fuzz.sh" "${PX_FUZZ_SECONDS:-15}" || status=1
esac

case " $PX_TREES " in *" win64 "*)
  source "$PX_ROOT/scripts/xvfb.sh"
  xvfb_start 640x480x24
  xvfb_pid=$PX_XVFB_PID
  bash "$PX_ROOT/scripts/wine-prefix.sh"
  # A persistent server keeps each test process at a fraction of a cold start; its
  # stdio must not be ctest's pipe, or ctest waits for the server to exit.
  "$PX_WINESERVER" -p </dev/null >/dev/null 2>&1 &
  "$PX_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
  echo "== Windows tests under Wine (DISPLAY=$DISPLAY)"
  # Every test runs a copy of the layout, so the run command's layout stays as built.
  layout() { (cd "$PX_BUILD/dist64" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
  built=$(layout)
  (cd "$PX_BUILD/win64" && ctest --output-on-failure -j "${PX_WINE_JOBS:-4}" -LE bench) || status=1
  if [ "$(layout)" != "$built" ]; then
    echo "FAIL: the tests changed build/dist64:"
    diff <(echo "$built") <(layout) || true
    status=1
  fi
esac
exit $status
