#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine; skips what is there.
# Idempotent: every step first checks whether its result already exists.
# Wine is the 64-bit one: these machines run no 32-bit x86 code at all (the host
# kernel has IA-32 emulation off), so the tests run an x86_64 build of the same
# sources while the shipped programs are built for 32-bit Windows.
set -euo pipefail

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "bootstrap: run as root (or via sudo)" >&2; exit 1; fi; }

packages=(
  cmake ninja-build make g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 libgl1-mesa-dri xvfb xauth xdotool imagemagick x11-utils
  locales fonts-ipafont-mincho fonts-ipafont-gothic fonts-noto-cjk
  googletest libjpeg62-turbo-dev libfreetype-dev pkg-config dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

srcs_ok=1
grep -rqs '^Types: deb deb-src\|^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ || srcs_ok=0

if [ "${#missing[@]}" -gt 0 ] || [ "$srcs_ok" = 0 ]; then
  need_root
  export DEBIAN_FRONTEND=noninteractive
  if [ "$srcs_ok" = 0 ]; then
    # Source entries for the archive this machine already uses, so that libjpeg's source can be fetched.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        > /etc/apt/sources.list.d/debian-src.sources
    elif [ -f /etc/apt/sources.list ]; then
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/debian-src.list
    fi
  fi
  apt-get update -qq
  [ "${#missing[@]}" -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  need_root
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
echo "bootstrap: all prerequisites present"
