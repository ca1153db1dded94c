// The saver's screen composed from the data pictures in the order the saver
// draws a frame: wallpaper, road, leaves, meaning, board characters, top
// characters, the pelloranth, the music label. Used for the preview picture.
#include "tools/GlyphRenderer.h"
#include "tools/Noise.h"
#include "tools/Pictures.h"

void DrawKeyed(TCanvas& Target, const TBitmap& Picture, uint32_t Key, int X, int Y, int SX, int SY, int W, int H) {
  if (W < 0) W = Picture.Width;
  if (H < 0) H = Picture.Height;
  for (int J = 0; J < H; ++J)
    for (int I = 0; I < W; ++I) {
      uint32_t C = Picture.Pixel(SX + I, SY + J);
      if (C != Key) Target.Blend(X + I, Y + J, MakeRGBA(C), 1.0f);
    }
}

namespace {
// Twenty idioms for the board; the first is the one being collected.
const char16_t* const BoardIdioms[20] = {
    u"温故知新", u"一期一会", u"花鳥風月", u"以心伝心", u"七転八起", u"起承転結", u"一石二鳥", u"十人十色",
    u"明鏡止水", u"臨機応変", u"無我夢中", u"自画自賛", u"大器晩成", u"千差万別", u"電光石火", u"風林火山",
    u"百花繚乱", u"晴耕雨読", u"日進月歩", u"半信半疑"};
const char16_t* const Meaning = u"昔のことを調べて、そこから新しい知識や道理を得ること";
const char16_t* const MusicLabel = u"C:\\Music\\haru_no_ogawa.mid";

// A text over its translucent box, as the saver draws its meaning and labels.
void BoxedText(TCanvas& C, TGlyphRenderer& G, int X, int Y, const std::u16string& Text, int Pixels,
               uint32_t Box, float BoxAlpha, uint32_t Ink) {
  if (!G.Available()) return;
  float W = float(G.TextWidth(Text, Pixels, 1)), H = float(Pixels) + 2;
  C.Fill(float(X), float(Y), X + W, Y + H, [](float, float) { return -1.0f; }, MakeRGBA(Box, BoxAlpha));
  G.DrawText(C, float(X), float(Y), Text, Pixels, 1, MakeRGBA(Ink));
}
}  // namespace

TCanvas ComposeScreen(TGlyphRenderer& G, const TScreenPictures& P) {
  TCanvas C(Screen::Width, Screen::Height);
  DrawKeyed(C, P.Wallpaper, 0xFFFFFFFF, 0, 0);
  DrawKeyed(C, P.Road, BlackKey, 0, 0);
  for (int R = 0; R < Screen::Rows; ++R)
    for (int Col = 0; Col < Screen::Columns; ++Col) DrawKeyed(C, P.Leaf, BlackKey, Screen::LeafX(Col), Screen::LeafY(R));

  // Two characters of the first idiom are collected; the pelloranth stands on
  // the leaf of the second and heads for the third, which lies next to it.
  std::u16string Chars;
  for (const char16_t* I : BoardIdioms) Chars += I;
  TRandom Rnd(1234);
  int Cell[80];
  for (int I = 0; I < 80; ++I) Cell[I] = I;
  for (int I = 79; I > 0; --I) std::swap(Cell[I], Cell[Rnd.Below(I + 1)]);
  const int Sprite = 40;                    // the empty start leaf in the middle
  auto CellOf = [&](int I) { return Cell[I] >= Sprite ? Cell[I] + 1 : Cell[I]; };
  // Put the idiom being collected around the pelloranth.
  const int Around[4] = {Sprite - 9, Sprite - 1, Sprite + 1, Sprite + 10};
  for (int K = 0; K < 4; ++K)
    for (int I = 0; I < 80; ++I)
      if (CellOf(I) == Around[K]) std::swap(Cell[I], Cell[K]);
  const int Standing = CellOf(1);
  const int Target = CellOf(2);

  BoxedText(C, G, Screen::MeaningX, Screen::MeaningY, Meaning, Screen::InfoPixels, 0xFFFFFF, 96 / 255.0f, 0x0000FF);
  for (int I = 0; I < 80; ++I) {
    if (I < 2 || !G.Available()) continue;  // collected, now in the top slots
    int At = CellOf(I), R = At / 9, Col = At % 9;
    uint32_t Ink = At == Target ? 0xFF0030 : 0x000000;
    G.DrawText(C, float(Screen::LeafX(Col) + Screen::CharDX), float(Screen::LeafY(R) + Screen::CharDY),
               Chars.substr(size_t(I), 1), Screen::CharPixels, 1, MakeRGBA(Ink));
  }
  for (int K = 0; K < 2 && G.Available(); ++K)
    G.DrawText(C, float(Screen::TopX(K)), float(Screen::TopY), Chars.substr(size_t(K), 1), Screen::BigPixels, 1.5f,
               MakeRGBA(0xFF0000));
  const int FrameNo = 3;
  DrawKeyed(C, P.Sheet, GreenKey, Screen::LeafX(Standing % 9) + Screen::SpriteDX,
            Screen::LeafY(Standing / 9) + Screen::SpriteDY, FrameNo * Screen::FrameWidth, 0, Screen::FrameWidth,
            Screen::FrameHeight);
  BoxedText(C, G, Screen::MusicX, Screen::MusicY, MusicLabel, Screen::InfoPixels, 0x0000FF, 96 / 255.0f, 0xFFFFFF);
  return C;
}
