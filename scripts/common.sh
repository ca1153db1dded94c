# Shared settings of the build and test scripts; sourced, not run.
PX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PX_BUILD=${PX_BUILD:-$PX_ROOT/build}
PX_DEPS=${PX_DEPS:-$PX_BUILD/deps}
PX_JOBS=${PX_JOBS:-$(nproc)}
# Which trees to build: native (portable core under sanitizers), win64 (the test
# build, run under Wine), win32 (the shipped 32-bit programs and build/dist).
PX_TREES=${PX_TREES:-native win64 win32}
export PX_ROOT PX_BUILD PX_DEPS PX_JOBS PX_TREES
