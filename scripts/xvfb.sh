# Sourced: xvfb_start WxHxD starts a private Xvfb on a free display number and
# exports DISPLAY; PX_XVFB_PID holds its process id for the caller to stop.
# xvfb_ensure and xvfb_end do the same for a test that uses the caller's screen
# when it has one.
xvfb_start() {
  local geometry=$1 n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$geometry" -nolisten tcp -noreset >/dev/null 2>&1 &
    PX_XVFB_PID=$!
    local i
    for i in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$PX_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$PX_XVFB_PID" 2>/dev/null || true
  done
  echo "xvfb: no free display" >&2
  return 1
}

# xvfb_ensure: a 640 x 480 screen of its own unless DISPLAY names one already;
# PX_XVFB_PID is then its process, else empty.
xvfb_ensure() {
  PX_XVFB_PID=
  [ -n "${DISPLAY:-}" ] || xvfb_start 640x480x24
}

# xvfb_end: stops the screen that xvfb_ensure started, if any.
xvfb_end() {
  [ -n "${PX_XVFB_PID:-}" ] && kill "$PX_XVFB_PID" 2>/dev/null
  PX_XVFB_PID=
}
