#!/usr/bin/env bash
# Cross-builds the libraries that the Windows programs link statically, inside the
# build tree: libjpeg from Debian's source package, once per Windows architecture.
set -euo pipefail
source "$(dirname "$0")/common.sh"

src_root=$PX_DEPS/src
if [ ! -f "$src_root/.stamp" ]; then
  rm -rf "$src_root"; mkdir -p "$src_root"
  (cd "$src_root" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1 || apt-get source libjpeg-turbo)
  touch "$src_root/.stamp"
fi
jpeg_src=$(find "$src_root" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
[ -n "$jpeg_src" ] || { echo "deps: libjpeg source not found in $src_root" >&2; exit 1; }

for arch in i686 x86_64; do
  # Only for the Windows trees being built.
  case $arch in i686) tree=win32 ;; *) tree=win64 ;; esac
  case " $PX_TREES " in *" $tree "*) ;; *) continue ;; esac
  prefix=$PX_DEPS/$arch
  [ -f "$prefix/.stamp" ] && continue
  work=$PX_DEPS/work-$arch
  rm -rf "$work" "$prefix"
  cmake -S "$jpeg_src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PX_ROOT/cmake/mingw-$arch.cmake" -DCMAKE_CROSSCOMPILING_EMULATOR= \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=OFF >/dev/null
  cmake --build "$work" -j "$PX_JOBS" --target jpeg-static >/dev/null
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$jpeg_src"/jpeglib.h "$jpeg_src"/jmorecfg.h "$jpeg_src"/jerror.h "$work"/jconfig.h "$prefix/include/"
  cp "$work"/libjpeg.a "$prefix/lib/"
  touch "$prefix/.stamp"
done
