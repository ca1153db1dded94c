# Sourced: running the saver under Wine on the current X display, for the run
# command and the end-to-end tests. Needs wine-env.sh sourced and DISPLAY set
# (saver_e2e_begin sees to the screen itself).
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/shown-windows.sh"

# saver_start_at DIR PROGRAM ARGS...: starts PROGRAM (a path Wine understands)
# with DIR as its working folder; PX_SAVER_PID is its process. A saver that
# nobody ends is ended after PX_SAVER_LIMIT seconds (300 unless set). Wine's
# messages go to the file PX_SAVER_STDERR when it is set.
saver_start_at() {
  local dir=$1 program=$2
  shift 2
  (cd "$dir" && exec timeout "${PX_SAVER_LIMIT:-300}" "$PX_WINE" "$program" "$@" </dev/null >/dev/null \
    2>"${PX_SAVER_STDERR:-/dev/null}") &
  PX_SAVER_PID=$!
}

# saver_start DIR ARGS...: starts DIR's saver program from DIR.
saver_start() {
  local dir=$1
  shift
  saver_start_at "$dir" "./ミネリアペロラント.scr" "$@"
}

# saver_wait_end SECONDS: true when the saver's process ends within SECONDS;
# PX_SAVER_STATUS is then its exit status.
saver_wait_end() {
  local limit=$1 step
  for step in $(seq 1 $((limit * 20))); do
    saver_ended && return 0
    sleep 0.05
  done
  return 1
}

# saver_ended: true when the saver's process has ended; PX_SAVER_STATUS is then
# its exit status.
saver_ended() {
  kill -0 "$PX_SAVER_PID" 2>/dev/null && return 1
  wait "$PX_SAVER_PID" 2>/dev/null
  PX_SAVER_STATUS=$?
  return 0
}

# saver_stop: ends the saver if it still runs.
saver_stop() {
  [ -n "${PX_SAVER_PID:-}" ] || return 0
  kill "$PX_SAVER_PID" 2>/dev/null || true
  wait "$PX_SAVER_PID" 2>/dev/null || true
}

# saver_shot FILE: a screenshot of the whole X screen.
saver_shot() { import -window root "$1"; }

# saver_colours FILE: the distinct colours of a picture; a blank or flat screen
# has few.
saver_colours() { identify -format '%k' "$1"; }

# saver_wait_shown FILE: true when the running saver's picture appears within a
# minute (a loaded machine starts it slowly); FILE keeps the last screenshot.
saver_wait_shown() {
  local n
  for n in $(seq 1 60); do
    kill -0 "$PX_SAVER_PID" 2>/dev/null || return 1
    saver_shot "$1"
    [ "$(saver_colours "$1")" -ge 1000 ] && return 0
    sleep 1
  done
  return 1
}

# saver_shows SHOTS NAME: true when the running saver's picture appears and then
# three screenshots over four seconds (SHOTS/NAME-1.png to -3.png) each show a
# full picture that changes between the first and the last; else says why.
saver_shows() {
  local shots=$1 name=$2 n c d
  saver_wait_shown "$shots/$name-1.png" || { echo "no picture appeared: the saver ended, or a minute passed"; return 1; }
  for n in 1 2 3; do
    kill -0 "$PX_SAVER_PID" 2>/dev/null || { echo "the saver ended by itself"; return 1; }
    saver_shot "$shots/$name-$n.png"
    sleep 2
  done
  echo "screenshots: $shots/$name-1.png $name-2.png $name-3.png"
  for n in 1 2 3; do
    c=$(saver_colours "$shots/$name-$n.png")
    [ "$c" -ge 1000 ] || { echo "shot $n has only $c colours: no wallpaper, road and leaves"; return 1; }
  done
  d=$(compare -metric AE "$shots/$name-1.png" "$shots/$name-3.png" null: 2>&1 | cut -d' ' -f1)
  [ "${d%.*}" -ge 50 ] || { echo "the picture did not change over 4 seconds ($d pixels)"; return 1; }
}

# saver_crash_box: true when Wine's crash box is on the screen: its debugger's
# dialog, by its title in the English and the Japanese user interface, or the
# debugger's own window.
saver_crash_box() {
  [ -n "$(xdotool search --name 'Program Error|プログラム エラー|winedbg|Wine Debugger' 2>/dev/null | head -1)" ]
}

# saver_checksums DIR [SKIP]: the checksums of every file below DIR but those
# named SKIP, to show that a run changed none of the user's files.
saver_checksums() { (cd "$1" && find . -type f ! -name "${2:-/}" -print0 | sort -z | xargs -0 md5sum); }

# saver_press_key: a key press for the saver. Without a window manager nobody
# hands the X keyboard focus to the saver's window, so it is given it first, as
# a desktop would when the saver takes the screen.
saver_press_key() {
  local window
  window=$(xdotool search --name PelloranthSaverForm 2>/dev/null | head -1)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key space
}

# saver_e2e_begin DIST: the start of an end-to-end test: $work is a temporary
# copy of the ready-to-run layout DIST, shown on the caller's X screen or on one
# of its own; on exit the saver, that screen and the copy go. The caller
# defines fail.
saver_e2e_begin() {
  local dist=$1
  work=$(mktemp -d)
  trap saver_e2e_end EXIT
  xvfb_ensure || fail "no X screen"
  [ -f "$dist/ミネリアペロラント.scr" ] || fail "no program in $dist"
  saver_copy_layout "$dist" "$work"
  bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
}

# saver_copy_layout DIST DIR: the program of the layout DIST and its data folder,
# copied into DIR.
saver_copy_layout() {
  mkdir -p "$2" && cp "$1/ミネリアペロラント.scr" "$2/" && cp -r "$1/PelloranthScrData" "$2/"
}

saver_e2e_end() {
  saver_stop
  xvfb_end
  rm -rf "$work"
}
