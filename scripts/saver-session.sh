# Sourced: running the saver under Wine on the current X display, for the run
# command and the end-to-end tests. Needs wine-env.sh sourced and DISPLAY set.

# saver_start DIR ARGS...: starts DIR's saver program; PX_SAVER_PID is its process.
saver_start() {
  local dir=$1
  shift
  (cd "$dir" && exec "$PX_WINE" "./ミネリアペロラント.scr" "$@" </dev/null >/dev/null 2>&1) &
  PX_SAVER_PID=$!
}

# saver_wait_end SECONDS: true when the saver's process ends within SECONDS.
saver_wait_end() {
  local limit=$1 step
  for step in $(seq 1 $((limit * 20))); do
    kill -0 "$PX_SAVER_PID" 2>/dev/null || { wait "$PX_SAVER_PID" 2>/dev/null || true; return 0; }
    sleep 0.05
  done
  return 1
}

# saver_stop: ends the saver if it still runs.
saver_stop() {
  kill "$PX_SAVER_PID" 2>/dev/null || true
  wait "$PX_SAVER_PID" 2>/dev/null || true
}

# saver_shot FILE: a screenshot of the whole X screen.
saver_shot() { import -window root "$1"; }
