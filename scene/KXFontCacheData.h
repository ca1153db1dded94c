// One glyph as the cache keeps it: its key, its metrics, and its pixels already
// in the writer's format, ready to be copied row by row into a texture.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TKXFontCacheData {
  // Height rows of Pitch bytes, top row first; null or empty when the glyph
  // has nothing to copy. Shared, so a copy handed out outlives reuse of its
  // cache entry without copying the bytes.
  std::shared_ptr<const std::vector<uint8_t>> Pixels;
  int32_t Code = 0;
  std::string FontName;
  int32_t FontHeight = 0;
  uint8_t FontStyle = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;
  int32_t OriginX = 0;
  int32_t Top = 0;
  int32_t CellIncX = 0;
  int32_t CellIncY = 0;

  bool HasPixels() const { return Pixels && !Pixels->empty(); }
};
