// The input of the text drawing's fuzz target: a prefix that chooses the
// writer, the texture and eight glyph shapes, then the code-page-932 text.
// Shared by the target and the seed writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzFormats.h"

struct TTextFuzzShape {
  uint8_t Width = 3;  // bits 0-5 modulo 33; bit 7: the glyph query fails for it
  uint8_t Height = 2;  // modulo 33
  int8_t OriginX = 1, OriginY = 10, CellIncX = 8;
};

struct TTextFuzzSetup {
  static constexpr size_t ShapeCount = 8;
  static constexpr size_t PrefixSize = 10 + 5 * ShapeCount;

  uint8_t WriterFormat = 2, TargetFormat = 2;  // see FuzzFormat
  uint8_t ImageWidth = 64, ImageHeight = 16;   // modulo 97 each
  uint8_t SurfaceWidth = 63, SurfaceHeight = 15;  // 1 + modulo 96 each
  int8_t X = 0, Y = 0;
  // Bit 0: grey glyphs; 1: the ascent cannot be read; 2-3: bytes the glyph
  // answer falls short by; 4-5: cache capacity less 1; 6: no surface.
  uint8_t Flags = 1;
  int8_t Ascent = 12;
  TTextFuzzShape Shapes[ShapeCount];  // a character's shape: its code modulo 8

  static TTextFuzzSetup From(const uint8_t* P) {
    TTextFuzzSetup s;
    s.WriterFormat = P[0], s.TargetFormat = P[1], s.ImageWidth = P[2], s.ImageHeight = P[3];
    s.SurfaceWidth = P[4], s.SurfaceHeight = P[5], s.X = int8_t(P[6]), s.Y = int8_t(P[7]);
    s.Flags = P[8], s.Ascent = int8_t(P[9]);
    for (size_t i = 0; i < ShapeCount; ++i) {
      const uint8_t* q = P + 10 + 5 * i;
      s.Shapes[i] = {q[0], q[1], int8_t(q[2]), int8_t(q[3]), int8_t(q[4])};
    }
    return s;
  }
  void AppendTo(std::vector<uint8_t>& Out) const {
    Out.insert(Out.end(), {WriterFormat, TargetFormat, ImageWidth, ImageHeight, SurfaceWidth, SurfaceHeight,
                           uint8_t(X), uint8_t(Y), Flags, uint8_t(Ascent)});
    for (const TTextFuzzShape& s : Shapes)
      Out.insert(Out.end(), {s.Width, s.Height, uint8_t(s.OriginX), uint8_t(s.OriginY), uint8_t(s.CellIncX)});
  }
};
