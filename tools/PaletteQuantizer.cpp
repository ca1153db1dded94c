/*
 * Builds a palette by median cut. Every non-key pixel's colour, repeats included so that common
 * colours weigh more, starts in one box. The most populous box that can still split is halved at
 * its median along its widest channel, until there are 255 boxes or none can split. Each box's
 * mean becomes an entry after the reserved key entry, and each pixel is then mapped to its nearest
 * entry.
 */
#include "tools/PaletteQuantizer.h"

#include <algorithm>
#include <array>

namespace {
using TColour = std::array<int, 3>;

TColour Split(uint32_t C) { return {int((C >> 16) & 255), int((C >> 8) & 255), int(C & 255)}; }

struct TBox {
  std::vector<TColour> Colours;
  // Returns the channel with the largest max-minus-min range (the earlier channel on a tie), or -1
  // when every colour in the box is identical.
  int Axis() const {
    int Best = 0, BestRange = -1;
    for (int A = 0; A < 3; ++A) {
      auto MM = std::minmax_element(Colours.begin(), Colours.end(),
                                    [A](const TColour& L, const TColour& R) { return L[A] < R[A]; });
      int Range = (*MM.second)[A] - (*MM.first)[A];
      if (Range > BestRange) { BestRange = Range; Best = A; }
    }
    return BestRange > 0 ? Best : -1;
  }
};
}  // namespace

TPalettePicture QuantizePicture(const TBitmap& Picture, uint32_t Key) {
  std::vector<TColour> Others;
  for (int Y = 0; Y < Picture.Height; ++Y)
    for (int X = 0; X < Picture.Width; ++X)
      if (Picture.Pixel(X, Y) != Key) Others.push_back(Split(Picture.Pixel(X, Y)));

  std::vector<TBox> Boxes;
  // A picture made only of Key leaves no boxes, so the palette is Key alone and every index is 0.
  if (!Others.empty()) Boxes.push_back(TBox{Others});
  while (Boxes.size() < 255) {
    // Split the most populous box that still has a spread.
    int Pick = -1;
    for (size_t I = 0; I < Boxes.size(); ++I)
      if (Boxes[I].Colours.size() > 1 && Boxes[I].Axis() >= 0 &&
          (Pick < 0 || Boxes[I].Colours.size() > Boxes[size_t(Pick)].Colours.size()))
        Pick = int(I);
    if (Pick < 0) break;
    TBox& B = Boxes[size_t(Pick)];
    int A = B.Axis();
    std::sort(B.Colours.begin(), B.Colours.end(), [A](const TColour& L, const TColour& R) { return L[A] < R[A]; });
    // Splits by count after sorting: 7 colours leave 3 in this box and move 4 to the new one.
    // Upper is built before resize shrinks B.
    TBox Upper{std::vector<TColour>(B.Colours.begin() + B.Colours.size() / 2, B.Colours.end())};
    B.Colours.resize(B.Colours.size() / 2);
    Boxes.push_back(std::move(Upper));
  }

  TPalettePicture Out;
  Out.Palette.push_back(Key);
  for (const TBox& B : Boxes) {
    long S[3] = {0, 0, 0};
    for (const TColour& C : B.Colours) for (int A = 0; A < 3; ++A) S[A] += C[A];
    long N = long(B.Colours.size());
    // The integer means truncate in each channel.
    uint32_t C = uint32_t(S[0] / N) << 16 | uint32_t(S[1] / N) << 8 | uint32_t(S[2] / N);
    // Flipping the lowest red bit moves the entry one step off Key, which keeps index 0 the only
    // entry equal to Key.
    if (C == Key) C ^= 0x010000;  // an average may land on the key; keep it apart
    Out.Palette.push_back(C);
  }
  Out.Index.resize(size_t(Picture.Width) * Picture.Height);
  for (int Y = 0; Y < Picture.Height; ++Y)
    for (int X = 0; X < Picture.Width; ++X) {
      uint32_t P = Picture.Pixel(X, Y);
      size_t At = size_t(Y) * Picture.Width + X;
      if (P == Key) { Out.Index[At] = 0; continue; }
      TColour C = Split(P);
      int Best = 1, BestD = 1 << 30;
      // The search starts at 1, so no non-key pixel maps to the key entry; on a tie the lower
      // index wins.
      for (size_t I = 1; I < Out.Palette.size(); ++I) {
        TColour E = Split(Out.Palette[I]);
        int D = (C[0] - E[0]) * (C[0] - E[0]) + (C[1] - E[1]) * (C[1] - E[1]) + (C[2] - E[2]) * (C[2] - E[2]);
        if (D < BestD) { BestD = D; Best = int(I); }
      }
      Out.Index[At] = uint8_t(Best);
    }
  return Out;
}
