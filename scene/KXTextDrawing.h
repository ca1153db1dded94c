// Drawing a line of code-page-932 text into a target glyph by glyph: each
// glyph's box, clipped to the surface, replaces the surface's pixels. Pixels
// are converted only when the surface's format is not the writer's. Portable.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/GXTypes.h"
#include "scene/KXFont.h"
#include "scene/KXFontCache.h"
#include "scene/KXFontCacheData.h"
#include "scene/KXTextTarget.h"

// Clips the span (Pos, Length) to [0, Size). False when nothing of it is
// visible; otherwise Pos and Length describe the visible part and Skip how
// many of the span's first pixels were cut off.
bool ClipSpan(int64_t& Pos, int64_t& Length, int64_t Size, int64_t& Skip);

// Copies the Width x Height part of Glyph that starts at (SkipX, SkipY) into
// Area, converting from Format to TargetFormat when they differ.
void CopyGlyphBox(const TKXFontCacheData& Glyph, int64_t SkipX, int64_t SkipY, int64_t Width,
                  int64_t Height, TGXFormat Format, TGXFormat TargetFormat, const TGXLockedArea& Area);

// Writes Text with the top-left corner of its first cell at (X, Y). Format is
// the writer's pixel format, the one Cache converts glyphs into.
void DrawGlyphRun(TKXFontCache& Cache, const TKXFont& Font, TGXFormat Format, int32_t X, int32_t Y,
                  const std::string& Text, TKXTextTarget& Target);
