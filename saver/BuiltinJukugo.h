// The built-in idioms: indices 0 to 169 of the idiom pool.
#pragma once
#include <cstdint>

#include "saver/JukugoEntry.h"

constexpr int32_t BuiltinJukugoCount = 170;

extern const TJukugoEntry BuiltinJukugo[BuiltinJukugoCount];
