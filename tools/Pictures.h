// The pictures of the saver's data folder, drawn procedurally, and the screen
// geometry they are drawn for (where the saver places the board, the top slots,
// the texts and the pelloranth on a 640 x 480 screen).
#pragma once
#include <string>

#include "tools/Bitmap.h"
#include "tools/Canvas.h"

class TGlyphRenderer;

namespace Screen {
constexpr int Width = 640, Height = 480;
constexpr int LeafWidth = 40, LeafHeight = 30;   // keeps the 9 x 9 board on the screen
constexpr int Columns = 9, Rows = 9;
inline int LeafX(int Col) { return (LeafWidth + 10) * Col + 73; }
inline int LeafY(int Row) { return (LeafHeight + 6) * Row + 129; }
constexpr int CharDX = 9, CharDY = 4;             // a leaf's character, from the leaf's corner
constexpr int SpriteDX = -2, SpriteDY = -4;       // the pelloranth's frame, from its leaf's corner
constexpr int FrameWidth = 44, FrameHeight = 36, FrameCount = 8;
inline int TopX(int Slot) { return 20 + 50 * Slot; }
constexpr int TopY = 20;
constexpr int MeaningX = 20, MeaningY = 65, MeaningLineStep = 25;
constexpr int ReadingX = 250, ReadingY = 30;
constexpr int MusicX = 20, MusicY = 460;
// Text heights in pixels of the saver's three writers (21 px, 14 pt and 28 pt at 96 dpi).
constexpr int CharPixels = 21, InfoPixels = 19, BigPixels = 37;
}  // namespace Screen

// Colours the keyed pictures are composited over at their soft edges.
constexpr uint32_t WaterMatte = 0x3C8CA0;   // the pond under the leaves
constexpr uint32_t LeafMatte = 0xA8D27A;    // a leaf under the pelloranth
constexpr uint32_t BlackKey = 0x000000;
constexpr uint32_t GreenKey = 0x00FF00;

TCanvas DrawLeaf(int Magnify = 1);
TCanvas DrawRoad();
TCanvas DrawPelloranthFrame(int Frame, int Magnify = 1);  // facing right
TCanvas DrawPelloranthSheet(bool FacingLeft);    // eight frames side by side
TCanvas DrawWallpaper(int Number);               // 0, 1 or 2
TCanvas DrawBanner(TGlyphRenderer& Glyphs);

// The finished pictures, as the data files hold them.
struct TScreenPictures {
  TBitmap Wallpaper, Road, Leaf, Sheet;  // Sheet: the right-facing one
};
// Draws Picture at (X, Y) the way the saver does: pixels equal to Key are left out.
void DrawKeyed(TCanvas& Target, const TBitmap& Picture, uint32_t Key, int X, int Y, int SX = 0, int SY = 0,
               int W = -1, int H = -1);
// The saver's screen in the middle of a game, as the preview shows it.
TCanvas ComposeScreen(TGlyphRenderer& Glyphs, const TScreenPictures& Pictures);
