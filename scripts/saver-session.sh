# Sourced: running the saver under Wine on the current X display, for the run
# command and the end-to-end tests. Needs wine-env.sh sourced, and DISPLAY set
# (saver_e2e_begin makes a screen of its own when it is not).

_px_session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# saver_e2e_begin DIST: the frame of an end-to-end script of the saver program in
# the layout DIST. fail MESSAGE reports and exits; PX_E2E_WORK is a new temporary
# folder; without DISPLAY an X screen of 640 x 480 of its own is started. At exit
# the saver is stopped, that screen ended and the folder removed.
fail() { echo "FAIL: $*"; exit 1; }
saver_e2e_begin() {
  PX_E2E_WORK=$(mktemp -d)
  _px_e2e_xvfb=
  trap _saver_e2e_end EXIT
  if [ -z "${DISPLAY:-}" ]; then
    source "$_px_session_dir/xvfb.sh"
    xvfb_start 640x480x24 || fail "no X screen"
    _px_e2e_xvfb=$PX_XVFB_PID
  fi
  [ -f "$1/ミネリアペロラント.scr" ] || fail "no program in $1"
}
_saver_e2e_end() {
  saver_stop
  [ -n "$_px_e2e_xvfb" ] && kill "$_px_e2e_xvfb" 2>/dev/null
  rm -rf "$PX_E2E_WORK"
}

# saver_prepare: once per prefix, the saver's windows are left unmanaged. On an
# X screen without a window manager, Wine otherwise waits two seconds for the
# manager to withdraw each hidden window, and the saver would take that long to
# end after a key press.
saver_prepare() {
  [ -f "$WINEPREFIX/.px-saver-unmanaged" ] && return 0
  "$PX_WINE" reg add 'HKCU\Software\Wine\AppDefaults\ミネリアペロラント.scr\X11 Driver' /v Managed /d N /f \
    </dev/null >/dev/null 2>&1 && touch "$WINEPREFIX/.px-saver-unmanaged"
}

# saver_start DIR ARGS...: starts DIR's saver program; PX_SAVER_PID is its process.
# Wine's messages go to the file PX_SAVER_STDERR when it is set.
saver_start() {
  local dir=$1
  shift
  (cd "$dir" && exec "$PX_WINE" "./ミネリアペロラント.scr" "$@" </dev/null >/dev/null 2>"${PX_SAVER_STDERR:-/dev/null}") &
  PX_SAVER_PID=$!
}

# saver_wait_end SECONDS: true when the saver's process ends within SECONDS;
# PX_SAVER_STATUS is then its exit status.
saver_wait_end() {
  local limit=$1 step
  for step in $(seq 1 $((limit * 20))); do
    if ! kill -0 "$PX_SAVER_PID" 2>/dev/null; then
      PX_SAVER_STATUS=0
      wait "$PX_SAVER_PID" 2>/dev/null || PX_SAVER_STATUS=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# saver_stop: ends the saver if it still runs.
saver_stop() {
  [ -n "${PX_SAVER_PID:-}" ] || return 0
  kill "$PX_SAVER_PID" 2>/dev/null || true
  wait "$PX_SAVER_PID" 2>/dev/null || true
}

# saver_shot FILE: a screenshot of the whole X screen.
saver_shot() { import -window root "$1"; }

# saver_wait_picture SECONDS FILE: true when, within SECONDS, a screenshot kept in
# FILE shows a full picture (many colours: a blank or flat screen has few) while
# the saver runs. Its start takes seconds on a busy machine.
saver_wait_picture() {
  local limit=$1 shot=$2 step
  for step in $(seq 1 "$limit"); do
    sleep 1
    kill -0 "$PX_SAVER_PID" 2>/dev/null || return 1
    saver_shot "$shot"
    [ "$(identify -format '%k' "$shot")" -ge 1000 ] && return 0
  done
  return 1
}

# saver_press_key: a key press for the saver. Without a window manager nobody
# hands the X keyboard focus to the saver's window, so it is given it first, as
# a desktop would when the saver takes the screen.
saver_press_key() {
  local window
  window=$(xdotool search --name PelloranthSaverForm 2>/dev/null | head -1)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key space
}
