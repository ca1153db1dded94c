# Sourced by the settings dialog's end-to-end tests: starting the settings mode
# under Wine and working its windows with real key presses and clicks, on an X
# screen without a window manager. The caller defines fail.
_px_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
source "$_px_root/scripts/wine-env.sh"
source "$_px_root/scripts/xvfb.sh"
source "$_px_root/scripts/shown-windows.sh"

title='ミネリアペロラントの設定'
pid=
helper_pid=

# dialog_e2e_begin: the start of a test: $work is a new temporary folder, and
# the X screen is the caller's or one of its own. On exit the program, another
# program the test ran beside it ($helper_pid), that screen and the folder go.
dialog_e2e_begin() {
  work=$(mktemp -d)
  trap dialog_e2e_end EXIT
  xvfb_ensure || fail "no X screen"
  bash "$_px_root/scripts/wine-prefix.sh"
}
dialog_e2e_end() {
  [ -n "$helper_pid" ] && kill "$helper_pid" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  xvfb_end
  rm -rf "$work"
}

# dialog_start DIR PROGRAM: the settings mode of PROGRAM, started from DIR; $pid
# is its process, ended after two minutes if nobody ends it.
dialog_start() {
  (cd "$1" && exec timeout 120 "$PX_WINE" "$2" /c </dev/null >/dev/null 2>&1) &
  pid=$!
}
dialog_ended() { ! kill -0 "$pid" 2>/dev/null; }
# find_window NAME: the shown window named so, waited for up to 30 s.
find_window() {
  local found=
  for i in $(seq 1 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
# keys KEY...: typed one by one into the window that has the keyboard.
keys() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.2
  done
}
# close_window WINDOW CLIENT_WIDTH CLIENT_HEIGHT CONDITION...: Alt+F4, else the
# caption's close button; true when CONDITION (a command) then holds.
close_window() {
  local window=$1 client_width=$2 client_height=$3 WIDTH HEIGHT X Y SCREEN WINDOW
  shift 3
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key alt+F4 2>/dev/null
  for i in $(seq 1 50); do "$@" && return 0; sleep 0.1; done
  # No window manager may take the key: the caption's close button then. The
  # frame has equal sides and bottom, the caption on top.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local side=$(( (WIDTH - client_width) / 2 ))
  xdotool mousemove $(( X + WIDTH - side - 10 )) $(( Y + HEIGHT - client_height - side - 10 )) click 1
  for i in $(seq 1 50); do "$@" && return 0; sleep 0.1; done
  return 1
}
# message_box: the shown message box of the program (captioned with its title),
# or nothing.
message_box() { shown_windows 'ミネリアペロラント' | head -1; }
box_or_end() { [ -n "$(message_box)" ] || dialog_ended; }
# dismiss_boxes: Esc on every message box shown meanwhile; $boxes counts them.
dismiss_boxes() {
  local box
  while box=$(message_box) && [ -n "$box" ]; do
    boxes=$((boxes + 1))
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Escape
    for i in $(seq 1 30); do [ "$(message_box)" != "$box" ] && break; sleep 0.1; done
    [ "$(message_box)" = "$box" ] && fail "Esc did not close the message box"
  done
}
