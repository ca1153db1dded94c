/*
 * Formats printf-style text into a std::string. A first vsnprintf measures it, then a copied
 * va_list writes it; a negative length gives an empty string.
 */
#include "graphics/GXFormat.h"

#include <cstdarg>
#include <cstdio>

std::string GXFormat(const char* Format, ...) {
  va_list Args;
  va_start(Args, Format);
  va_list Again;
  va_copy(Again, Args);
  const int Length = std::vsnprintf(nullptr, 0, Format, Args);
  va_end(Args);
  std::string Text(Length > 0 ? size_t(Length) : 0, '\0');
  if (Length > 0) std::vsnprintf(Text.data(), Text.size() + 1, Format, Again);
  va_end(Again);
  return Text;
}
