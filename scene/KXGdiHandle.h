// Owners of GDI objects and memory device contexts: each handle is given back
// to GDI exactly once, by the deleter that belongs to its kind.
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

template <typename THandle>
struct TKXGdiObjectDeleter {
  void operator()(THandle Handle) const { DeleteObject(Handle); }
};
// A font, bitmap, brush or pen.
template <typename THandle>
using TKXGdiObject = std::unique_ptr<std::remove_pointer_t<THandle>, TKXGdiObjectDeleter<THandle>>;

struct TKXMemoryDCDeleter {
  void operator()(HDC DC) const { DeleteDC(DC); }
};
// A device context made by CreateCompatibleDC.
using TKXMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, TKXMemoryDCDeleter>;
