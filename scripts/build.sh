#!/usr/bin/env bash
# Installs what is missing, then configures and builds the trees named in PX_TREES:
# everything in each, or only the targets named in PX_TARGETS_<tree> (for
# instance PX_TARGETS_win64="saver").
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [ "${PX_SKIP_BOOTSTRAP:-0}" != 1 ]; then
  if [ "$(id -u)" -eq 0 ]; then bash "$PX_ROOT/scripts/bootstrap.sh"; else sudo bash "$PX_ROOT/scripts/bootstrap.sh"; fi
fi
case " $PX_TREES " in *" win"*) bash "$PX_ROOT/scripts/deps.sh" ;; esac

for tree in $PX_TREES; do
  dir=$PX_BUILD/$tree
  case $tree in
    native) args=(-DCMAKE_BUILD_TYPE=Debug -DPX_DIST="$PX_BUILD/dist") ;;
    win64) args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PX_ROOT/cmake/mingw-x86_64.cmake"
                 -DPX_DEPS_PREFIX="$PX_DEPS/x86_64" -DPX_DIST="$PX_BUILD/dist64") ;;
    win32) args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PX_ROOT/cmake/mingw-i686.cmake"
                 -DPX_DEPS_PREFIX="$PX_DEPS/i686" -DPX_DIST="$PX_BUILD/dist" -DBUILD_TESTING=OFF) ;;
    *) echo "build: unknown tree $tree" >&2; exit 1 ;;
  esac
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$PX_ROOT" -B "$dir" -G Ninja -DPX_DATA="$PX_BUILD/data" "${args[@]}" >/dev/null
  fi
  targets_var=PX_TARGETS_$tree
  targets=()
  for t in ${!targets_var:-}; do targets+=(--target "$t"); done
  echo "== building $tree${!targets_var:+ (${!targets_var})}"
  cmake --build "$dir" -j "$PX_JOBS" "${targets[@]}"
done
