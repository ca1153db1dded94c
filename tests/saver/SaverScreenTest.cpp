// The frame's sprite list through the real scene on the recording device: which
// texture is drawn where, in what colour and with which texture coordinates, in
// the order the saver queues them.
#include "saver/SaverScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "saver/AnsiText.h"
#include "saver/ShortenName.h"
#include "scene/KXScene.h"
#include "scene/KXTextWriter.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/fakes/FakeOwnerWindow.h"

namespace {
// One vertex as the scene sends it to DrawPrimitiveUP. Drawn copies the raw bytes of four of
// these, so the field order and sizes must match the scene's vertex.
struct TDrawnVertex {
  float X, Y, Z, RHW;
  uint32_t Diffuse, Specular;
  float U, V;
};

// One quad as drawn: the texture bound for it and its first and last corner.
struct TDrawn {
  std::string Texture;
  TDrawnVertex First, Last;
};

// Renders the real scene on the fake Direct3D 9 device for a 640 x 480 owner, with each texture at
// a fixed size, so that a test can read back the quads of one frame.
class SaverScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    FakeD3D9().Reset();
    // Sides grow to powers of two, so the coordinates show UMax and VMax.
    FakeD3D9().Config.HalCaps.TextureCaps |= D3DPTEXTURECAPS_POW2;
    FakeD3D9().Config.RefCaps.TextureCaps |= D3DPTEXTURECAPS_POW2;
    // Direct3D creation goes to the fake until TearDown sets it back to null.
    TGXQuoxa::SetDirect3DCreate(FakeDirect3DCreate9);
    GX = std::make_unique<TGXQuoxa>(&Owner);
    GX->SetDebugOption(gxoHaltOnError);
    GX->Loaded();
    // The first callback is counted once per rendered frame, and the second when the device is
    // found lost.
    Screen = std::make_unique<TSaverScreen>(
        GX.get(), Game, [this] { ++Processed; }, [this] { ++Terminated; });
    Screen->CreateScene();
    // With POW2 caps a surface grows to the next power of two: 300 x 200 becomes 512 x 256, so a
    // full quad's last corner has U 300/512 and V 200/256.
    auto Sized = [this](uint32_t W, uint32_t H) {
      auto Tex = std::make_unique<TGXTexture>(GX.get(), GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
      Tex->SetSize(W, H);
      return Tex;
    };
    Screen->WallTex = Sized(300, 200);
    Screen->RoadTex = Sized(640, 480);
    Screen->LeafTex = Sized(40, 40);
    Screen->PelloranthTex0 = Sized(256, 48);
    Screen->PelloranthTex1 = Sized(256, 48);
    for (auto& Row : Screen->CharTex)
      for (auto& Tex : Row) Tex = Sized(21, 21);
    for (auto& Tex : Screen->BigCharTex) Tex = Sized(28, 28);
    for (int k = 0; k < 2; ++k) {
      Screen->ImiTex[k] = Sized(100, 14);
      Screen->ImiBackTex[k] = Sized(100, 14);
    }
    Screen->YomiTex = Sized(80, 14);
    Screen->YomiBackTex = Sized(80, 14);
    Screen->BgmTex = Sized(120, 14);
    Screen->BgmBackTex = Sized(120, 14);
    LayBoard();
  }
  void TearDown() override {
    // The texture binding is cleared before the screen and its textures go, so that the checks
    // below can find no resource left in GX and no live fake object.
    GX->Device->SetTexture(0, nullptr);
    Screen.reset();
    EXPECT_TRUE(GX->Resources.empty());
    GX.reset();
    TGXQuoxa::SetDirect3DCreate(nullptr);
    EXPECT_EQ(FakeD3D9().Live(), 0);
  }

  // Leaves 50 x 46 apart, characters on all but the pelloranth's leaf (4, 0).
  void LayBoard() {
    // Leaf (r, c) sits at (50c + 73, 46r + 129), so leaf (4, 0) is at (73, 313). Its character
    // starts at the leaf plus (9, 4), for example (82, 133) for leaf (0, 0).
    for (int r = 0; r < BoardSize; ++r)
      for (int c = 0; c < BoardSize; ++c) {
        Game.Board[r][c].X = uint32_t(50 * c + 73);
        Game.Board[r][c].Y = uint32_t(46 * r + 129);
        Game.Board[r][c].IdiomNo = 1;
        Game.Flights[r][c] = {int32_t(Game.Board[r][c].X) + 9, int32_t(Game.Board[r][c].Y) + 4, 0, 0, -1};
      }
    // IdiomNo -1 on the home leaf leaves 80 characters on the 81 leaves.
    Game.PelloranthRow = 4;
    Game.PelloranthCol = 0;
    Game.Board[4][0].IdiomNo = -1;
    for (int k = 0; k < TopSlotCount; ++k) Game.TopPos[k] = {20 + 50 * k, 20};
  }

  // The text the fake records when this texture is bound to stage 0, which is the form that Drawn
  // stores in Bound.
  static std::string Name(const std::unique_ptr<TGXTexture>& Tex) {
    return FakeCall("SetTexture", 0, Tex->D3DTexture.Get());
  }

  // Keeps the most recent SetTexture text and, for each DrawPrimitiveUP, pairs it with the first
  // and last of the call's four vertices. A call whose data is not four vertices fails the check
  // and copies only the bytes it has.
  std::vector<TDrawn> Drawn() const {
    std::vector<TDrawn> Quads;
    std::string Bound;
    for (const TFakeCall& Call : FakeD3D9().Calls()) {
      if (Call.Method == "SetTexture") Bound = Call.Text();
      if (Call.Method != "DrawPrimitiveUP") continue;
      TDrawnVertex V[4];
      EXPECT_EQ(Call.Data.size(), sizeof V);
      std::memcpy(V, Call.Data.data(), std::min(sizeof V, Call.Data.size()));
      Quads.push_back({Bound, V[0], V[3]});
    }
    return Quads;
  }

  // Draws one frame and returns its quads.
  std::vector<TDrawn> Frame() {
    FakeD3D9().ClearCalls();
    Screen->RenderFrame();
    return Drawn();
  }

  TFakeOwnerWindow Owner{640, 480};
  std::unique_ptr<TGXQuoxa> GX;
  TGameState Game;
  std::unique_ptr<TSaverScreen> Screen;
  int Processed = 0, Terminated = 0;
};

// What one quad is expected to be.
struct TExpected {
  std::string Texture;
  float X, Y;
  uint32_t Color;
  float Right, Bottom;  // the last corner's position
  float UMax, VMax;     // the last corner's coordinates
};

void ExpectQuad(const TDrawn& D, const TExpected& E, const std::string& What) {
  SCOPED_TRACE(What);
  EXPECT_EQ(D.Texture, E.Texture);
  EXPECT_FLOAT_EQ(D.First.X, E.X);
  EXPECT_FLOAT_EQ(D.First.Y, E.Y);
  EXPECT_EQ(D.First.Diffuse, E.Color);
  EXPECT_EQ(D.Last.Diffuse, E.Color);
  EXPECT_FLOAT_EQ(D.Last.X, E.Right);
  EXPECT_FLOAT_EQ(D.Last.Y, E.Bottom);
  EXPECT_FLOAT_EQ(D.Last.U, E.UMax);
  EXPECT_FLOAT_EQ(D.Last.V, E.VMax);
}

TEST_F(SaverScreenTest, OneFrameQueuesEverySpriteInOrderWithItsPlaceColourAndCoordinates) {
  Game.ShowTarget = true;
  Game.MeaningFirst = true;
  Game.Arrived[0] = true;
  Game.ImiTwoLines = true;
  Game.TargetRow = 2;
  Game.TargetCol = 2;
  Game.Flights[1][1].Y -= 30;  // in flight
  Game.Flights[0][8].Y = 20;   // arrived at the top: drawn only as the big character
  Screen->BgmOn = true;

  const std::vector<TDrawn> Q = Frame();
  const auto& T = *Screen;
  std::vector<TExpected> E;
  // Wallpaper and road are stretched over the whole 640 x 480 owner; the road's 640 x 480 image
  // lies on a 1024 x 512 surface.
  E.push_back({Name(T.WallTex), 0, 0, 0xFFFFFFFF, 640, 480, 300.0f / 512, 200.0f / 256});
  E.push_back({Name(T.RoadTex), 0, 0, 0xFFFFFFFF, 640, 480, 640.0f / 1024, 480.0f / 512});
  // All 81 leaves are queued in row order, the home leaf included, at 40 x 40 on 64 x 64 surfaces.
  for (auto& Row : Game.Board)
    for (TMap& L : Row) E.push_back({Name(T.LeafTex), float(L.X), float(L.Y), 0xFFFFFFFF, L.X + 40.0f, L.Y + 40.0f, 40.0f / 64, 40.0f / 64});
  // ImiTwoLines gives two meaning lines, at y 65 and 90; both boxes are queued before both texts.
  for (int k = 0; k < 2; ++k)
    E.push_back({Name(T.ImiBackTex[k]), 20, 65.0f + 25 * k, 0xFFFFFFFF, 120, 79.0f + 25 * k, 100.0f / 128, 14.0f / 16});
  for (int k = 0; k < 2; ++k)
    E.push_back({Name(T.ImiTex[k]), 20, 65.0f + 25 * k, 0xFF0000FF, 120, 79.0f + 25 * k, 100.0f / 128, 14.0f / 16});
  for (int r = 0; r < BoardSize; ++r)
    for (int c = 0; c < BoardSize; ++c) {
      // Skips the home leaf, which has no character, and (0, 8), whose flight has reached y 20.
      if ((r == 4 && c == 0) || (r == 0 && c == 8)) continue;
      const TFlyChar& F = Game.Flights[r][c];
      // A character off its leaf, such as (1, 1) raised 30 pixels, is 0xFFFF0000, the target (2,
      // 2) is 0xFFFF0030, and the rest are 0xFF000000.
      const uint32_t Color = (r == 1 && c == 1) ? 0xFFFF0000 : (r == 2 && c == 2) ? 0xFFFF0030 : 0xFF000000;
      E.push_back({Name(T.CharTex[r][c]), float(F.X), float(F.Y), Color, F.X + 21.0f, F.Y + 21.0f, 21.0f / 32, 21.0f / 32});
    }
  // Arrived[0] draws big character 0 at top slot 0, 28 pixels square on a 32 x 32 surface.
  E.push_back({Name(T.BigCharTex[0]), 20, 20, 0xFFFF0000, 48, 48, 28.0f / 32, 28.0f / 32});
  // The first frame shows frame 1 of the sheet: an eighth of its width.
  const TMap& Home = Game.Board[4][0];
  // The quad is 32 x 48 and sits 2 pixels left of its home leaf and 4 pixels above it, so U runs
  // from 1/8 to 2/8.
  E.push_back({Name(T.PelloranthTex0), Home.X - 2.0f, Home.Y - 4.0f, 0xFFFFFFFF, Home.X - 2.0f + 32, Home.Y - 4.0f + 48,
               2 * (256.0f / 256) / 8, 48.0f / 64});
  // BgmOn adds the music label at the owner's bottom left, at y 460, with its box before its text.
  E.push_back({Name(T.BgmBackTex), 20, 460, 0xFFFFFFFF, 140, 474, 120.0f / 128, 14.0f / 16});
  E.push_back({Name(T.BgmTex), 20, 460, 0xFFFFFFFF, 140, 474, 120.0f / 128, 14.0f / 16});

  // 2 + 81 + 2 + 2 + 79 + 1 + 1 + 2 gives 170 quads for this frame.
  ASSERT_EQ(Q.size(), E.size());
  for (size_t i = 0; i < E.size(); ++i) ExpectQuad(Q[i], E[i], "quad " + std::to_string(i));
  EXPECT_EQ(Processed, 1);
}

TEST_F(SaverScreenTest, CompletedIdiomShowsMeaningAndReadingAndDrawsTheNextTargetBlack) {
  Game.ShowTarget = true;
  Game.MeaningFirst = false;
  Game.IdiomComplete = true;
  for (bool& A : Game.Arrived) A = true;
  Game.TargetRow = 2;
  Game.TargetCol = 2;
  const std::vector<TDrawn> Q = Frame();
  // wallpaper, road, 81 leaves, one meaning box and text, 80 characters, 4 top, pelloranth, reading box and text
  ASSERT_EQ(Q.size(), 2u + 81 + 2 + 80 + 4 + 1 + 2);
  ExpectQuad(Q[83], {Name(Screen->ImiBackTex[0]), 20, 65, 0xFFFFFFFF, 120, 79, 100.0f / 128, 14.0f / 16}, "box");
  ExpectQuad(Q[84], {Name(Screen->ImiTex[0]), 20, 65, 0xFF0000FF, 120, 79, 100.0f / 128, 14.0f / 16}, "meaning");
  // Quads 85 to 164 are the 80 characters, all black although ShowTarget names (2, 2).
  for (size_t i = 85; i < 165; ++i) EXPECT_EQ(Q[i].First.Diffuse, 0xFF000000u) << i;
  // The reading's box and text come after the pelloranth, at (250, 30).
  ExpectQuad(Q[Q.size() - 2], {Name(Screen->YomiBackTex), 250, 30, 0xFFFFFFFF, 330, 44, 80.0f / 128, 14.0f / 16}, "box");
  ExpectQuad(Q.back(), {Name(Screen->YomiTex), 250, 30, 0xFF000000, 330, 44, 80.0f / 128, 14.0f / 16}, "reading");
}

TEST_F(SaverScreenTest, PelloranthCyclesItsEightFramesFromFrameOneAndFacesBySheet) {
  std::vector<float> U0;
  // The last quad of each frame here is the pelloranth, and its first corner's U is the left edge
  // of the frame shown.
  for (int i = 0; i < 9; ++i) {
    const std::vector<TDrawn> Q = Frame();
    U0.push_back(Q.back().First.U);
    EXPECT_EQ(Q.back().Texture, Name(Screen->PelloranthTex0));
  }
  // Frames 1 to 7, then 0, then 1 again: the count wraps after eight frames.
  const std::vector<float> Expected = {1, 2, 3, 4, 5, 6, 7, 0, 1};
  for (size_t i = 0; i < Expected.size(); ++i) EXPECT_FLOAT_EQ(U0[i], Expected[i] / 8) << i;
  Game.Facing = 1;
  EXPECT_EQ(Frame().back().Texture, Name(Screen->PelloranthTex1));
}

TEST_F(SaverScreenTest, RenderFrameBracketsTheSceneAndEndsOnALostDevice) {
  Frame();
  const std::vector<std::string> Calls = FakeD3D9().CallTexts("Device");
  ASSERT_GE(Calls.size(), 4u);
  EXPECT_EQ(Calls[0], FakeCall("TestCooperativeLevel"));
  EXPECT_EQ(Calls[1], FakeCall("BeginScene"));
  EXPECT_EQ(Calls[Calls.size() - 2], FakeCall("EndScene"));
  EXPECT_EQ(Calls.back(), "Present(null, null, 0, null)");
  EXPECT_EQ(Terminated, 0);

  // A lost device stops the frame after the cooperative-level test, so nothing is drawn, and the
  // terminate callback runs once.
  FakeD3D9().Config.CooperativeLevel = D3DERR_DEVICELOST;
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(FakeD3D9().CallTexts("Device"), std::vector<std::string>{FakeCall("TestCooperativeLevel")});
  EXPECT_EQ(Terminated, 1);
}

TEST_F(SaverScreenTest, TextTexturesTakeTheirTextsExtentWithTheirBoxesAndIgnoreEmptyTexts) {
  Screen->CreateWriters();
  TKXTextWriter* Info = Screen->InfoWriter.get();
  // The meaning texture takes the writer's measured extent instead of its set 100 x 14, and its
  // box follows in width and height.
  Screen->SetTextTexture(Screen->ImiTex[0].get(), "一石二鳥", Info);
  EXPECT_EQ(Screen->ImiTex[0]->Width, uint32_t(Info->TextWidth("一石二鳥")));
  EXPECT_EQ(Screen->ImiBackTex[0]->Width, Screen->ImiTex[0]->Width);
  EXPECT_EQ(Screen->ImiBackTex[0]->Height, uint32_t(Info->TextHeight("一石二鳥")));
  EXPECT_EQ(AsFakeTexture(Screen->ImiBackTex[0]->D3DTexture.Get())->Pixel(0, 0, 0), 0x60FFFFFFu);

  const std::string Long = "C:\\Music\\Folder\\With\\A\\Long\\Name\\tune.mid";
  // A long file name is shortened and converted to ANSI before it is measured.
  Screen->SetTextTexture(Screen->BgmTex.get(), Long, Info);
  const std::string Shown = UnicodeToAnsi(ShortenName(Long));
  EXPECT_EQ(Screen->BgmTex->Width, uint32_t(Info->TextWidth(Shown)));
  EXPECT_EQ(AsFakeTexture(Screen->BgmBackTex->D3DTexture.Get())->Pixel(0, 0, 0), 0x600000FFu);

  // The character textures keep their size; an empty text changes nothing.
  Screen->SetTextTexture(Screen->CharTex[0][0].get(), "鳥", Screen->CharWriter.get());
  EXPECT_EQ(Screen->CharTex[0][0]->Width, 21u);
  // With the calls cleared, any texture work done for an empty text would show in the record.
  FakeD3D9().ClearCalls();
  for (TGXTexture* Tex : {Screen->ImiTex[0].get(), Screen->YomiTex.get(), Screen->BgmTex.get()})
    Screen->SetTextTexture(Tex, "", Info);
  EXPECT_TRUE(FakeD3D9().Calls().empty());
}
}  // namespace

namespace {
TEST_F(SaverScreenTest, ATextTooLongIsCutToTheScreensEdgeAndTheDevicesLargestTexture) {
  Screen->CreateWriters();
  TKXTextWriter* Info = Screen->InfoWriter.get();
  // A half-width letter first puts every character's end at an odd byte.
  std::u16string Long = u"a";
  for (int i = 0; i < 200; ++i) Long += u"長";
  const std::string Text = UnicodeToAnsi(Long);
  const int32_t CharWidth = Info->TextWidth("長");
  // The widths of the texts of whole characters the cut may leave.
  std::vector<uint32_t> Whole;
  // Whole[k] is the width of the first k characters, for k from 0 to 201.
  for (size_t k = 0; k <= Long.size(); ++k) Whole.push_back(uint32_t(Info->TextWidth(UnicodeToAnsi(Long.substr(0, k)))));
  const struct {
    const char* Name;
    uint32_t MaxTexture;
    bool SquareOnly;
    TGXTexture *Tex, *Box;
    uint32_t Room;
  } cases[] = {
      {"a meaning line drawn at x 20", 4096, false, Screen->ImiTex[1].get(), Screen->ImiBackTex[1].get(), 620},
      {"the reading drawn at x 250", 4096, false, Screen->YomiTex.get(), Screen->YomiBackTex.get(), 390},
      {"textures of at most 256 pixels", 256, false, Screen->ImiTex[0].get(), Screen->ImiBackTex[0].get(), 256},
      {"square textures of at most 300 pixels, as powers of two", 300, true, Screen->ImiTex[0].get(),
       Screen->ImiBackTex[0].get(), 256},
  };
  // Room is 640 minus the x the text is drawn at, or the largest texture side. With square-only
  // caps of 300 that side falls to the power of two 256.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    D3DCAPS9& Caps = FakeD3D9().Config.HalCaps;
    Caps.MaxTextureWidth = Caps.MaxTextureHeight = c.MaxTexture;
    if (c.SquareOnly) Caps.TextureCaps |= D3DPTEXTURECAPS_SQUAREONLY;
    Screen->SetTextTexture(c.Tex, Text, Info);
    EXPECT_LE(c.Tex->Width, c.Room);
    // As many whole characters as fit: one more would not.
    EXPECT_GT(c.Tex->Width + uint32_t(CharWidth), c.Room);
    EXPECT_NE(std::find(Whole.begin(), Whole.end(), c.Tex->Width), Whole.end()) << "cut inside a character";
    EXPECT_EQ(c.Box->Width, c.Tex->Width);
    // The surface, rounded up to a power of two, stays within the device's largest texture side.
    EXPECT_LE(c.Tex->SurfaceWidth, c.MaxTexture);
    EXPECT_LE(c.Box->SurfaceHeight, c.MaxTexture);
    ASSERT_TRUE(c.Tex->D3DTexture);
  }
}
}  // namespace
