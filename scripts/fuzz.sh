#!/usr/bin/env bash
# Fuzzes every reader of outside bytes for as long as asked:
#   scripts/fuzz.sh [seconds-per-target]      (default 60)
# Configures and builds build/fuzz with clang (a configuration of its own, see
# tests/fuzz/CMakeLists.txt), writes the seed corpora from our own code (and the
# small files of the native tree's generated data, when it is there), then runs
# each target from its corpus build/fuzz/corpus/<target>, which keeps what the
# fuzzer learns from one run to the next. A crash, a hang or a runaway allocation
# fails the run; the input is kept in build/fuzz/crashes/. Every run is appended
# to build/fuzz/runs.log with its executions.
#   PX_FUZZ_JOBS=2        two targets at a time (at most one per processor)
#   PX_FUZZ_TARGETS="..." only these targets (names without the fuzz_ prefix)
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-60}
jobs=${PX_FUZZ_JOBS:-1}
[ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
dir=$PX_BUILD/fuzz
all_targets="archive_entry byte_pairs byte_pair_round_trip bmp_reader added_words profile_values profile_text text_drawing shorten_name"
targets=${PX_FUZZ_TARGETS:-$all_targets}

if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$PX_ROOT/tests/fuzz" -B "$dir" -G Ninja >/dev/null
fi
echo "== building the fuzz targets"
cmake --build "$dir" -j "$PX_JOBS"
rm -rf "$dir/seeds"
"$dir/fuzz_seeds" "$dir/seeds" "$PX_BUILD/data"
mkdir -p "$dir/corpus" "$dir/crashes" "$dir/logs"

# Runs one target; prints one summary line and fails when the fuzzer found something.
run_target() {
  local t=$1 log=$dir/logs/$1.log rc=0
  mkdir -p "$dir/corpus/$t" "$dir/seeds/$t"
  "$dir/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$t-" "$dir/corpus/$t" "$dir/seeds/$t" >"$log" 2>&1 || rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  local result=ok
  [ "$rc" -eq 0 ] || result="FAILED (exit $rc, see $log)"
  echo "$(date -u +%FT%TZ) $t ${seconds}s ${runs:-?} executions: $result" | tee -a "$dir/runs.log"
  [ "$rc" -eq 0 ]
}

status=0
pids=()
for t in $targets; do
  run_target "$t" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
