// The targets are linked with --wrap for both forms of operator new, so every
// request passes here first.
#include "MemoryCeiling.h"

#include <cstddef>
#include <new>

namespace {
constexpr size_t kCeiling = size_t(16) << 20;
bool gActive = false;

void Check(size_t Size) {
  if (gActive && Size > kCeiling) throw std::bad_alloc();
}
}  // namespace

TMemoryCeiling::TMemoryCeiling() { gActive = true; }
TMemoryCeiling::~TMemoryCeiling() { gActive = false; }

extern "C" void* __real__Znwm(size_t Size);
extern "C" void* __real__Znam(size_t Size);

extern "C" void* __wrap__Znwm(size_t Size) {
  Check(Size);
  return __real__Znwm(Size);
}

extern "C" void* __wrap__Znam(size_t Size) {
  Check(Size);
  return __real__Znam(Size);
}
