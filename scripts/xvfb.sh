# Sourced: xvfb_start WxHxD starts a private Xvfb on a free display number and
# exports DISPLAY; PX_XVFB_PID holds its process id for the caller to stop.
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
