// The settings dialog's banner: the saver's name over a strip of pond with two
// leaves and the pelloranth.
#include <cmath>

#include "tools/GlyphRenderer.h"
#include "tools/Noise.h"
#include "tools/Pictures.h"

namespace {
constexpr int BannerWidth = 465, BannerHeight = 74;
}

TCanvas DrawBanner(TGlyphRenderer& G) {
  TCanvas C(BannerWidth, BannerHeight);
  C.Paint([](float X, float Y) {
    TRGBA Sky = MixRGBA(MakeRGBA(0xE4F4FF), MakeRGBA(0xFFFFFF), Y / BannerHeight);
    return MixRGBA(Sky, MakeRGBA(0xFFF2D8), 0.5f * X / BannerWidth);
  });
  // Water along the bottom.
  C.Fill(0, 36, BannerWidth, BannerHeight,
         [](float X, float Y) { return 63 - 20 * SmoothStep(230, 400, X) + 2.0f * std::sin(X / 23) - Y; },
         [](float X, float Y) {
           TRGBA W = MixRGBA(MakeRGBA(0x5EB4C4), MakeRGBA(0x2E7E98), Clamp01((Y - 40) / 34));
           return MixRGBA(W, MakeRGBA(0xC8F0F4), 0.3f * SmoothStep(0.6f, 0.85f, ValueNoise(X / 18, Y / 2, 3)));
         });
  // Lily pads on the water, and the pelloranth on the largest, both drawn at
  // twice their size on the screen.
  C.Draw(DrawLeaf(), 296, 46);
  C.Draw(DrawLeaf(), 250, 58);
  const int LeafX = 350, LeafY = 16;
  C.Draw(DrawLeaf(2), LeafX, LeafY);
  C.Draw(DrawPelloranthFrame(2, 2), LeafX + 2 * Screen::SpriteDX, LeafY + 2 * Screen::SpriteDY);
  if (G.Available()) {
    const std::u16string Title = u"ミネリアペロラント", Sub = u"四字熟語スクリーンセーバー";
    // A white rim first, then the letters.
    for (int DY = -2; DY <= 2; ++DY)
      for (int DX = -2; DX <= 2; ++DX)
        if (DX * DX + DY * DY <= 5) G.DrawText(C, 14.0f + DX, 6.0f + DY, Title, 34, 1.2f, MakeRGBA(0xFFFFFF));
    G.DrawText(C, 14, 6, Title, 34, 1.2f, MakeRGBA(0x2E6A30));
    G.DrawText(C, 20, 50, Sub, 15, 0.6f, MakeRGBA(0x1E4E60));
  }
  return C;
}
