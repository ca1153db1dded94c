/*
 * Builds the saver's picture for a 640 by 480 screen and draws it each frame. The creation steps
 * make the scene, the archive pictures, the writers and then the text textures, which need the
 * writers. SetTextTexture redraws a text into a texture chosen by TextureOf and WriterOf, sizing
 * the meaning, reading and music textures and their boxes to the text. RenderFrame checks the
 * device, has DrawScene queue every sprite, then renders and presents.
 */
#include "saver/SaverScreen.h"

#include <algorithm>

#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "saver/AnsiText.h"
#include "saver/SaverSettings.h"
#include "saver/ShortenName.h"
#include "scene/KXScene.h"
#include "scene/KXTextFit.h"
#include "scene/KXTextWriter.h"

namespace {
// Joined to DataFolder as ArchivePath, from which LoadArchiveTexture reads every picture.
constexpr char ArchiveName[] = "data.orx";
// The character textures keep the size of this one in their writer's font.
constexpr char SizingChar[] = "四";
constexpr int32_t GlyphCacheSize = 16;
// The wallpaper is stretched to this size, and text room is measured against its width.
constexpr float ScreenWidth = 640, ScreenHeight = 480;
constexpr int32_t AlphaBlending = 2;
// The pelloranth sheets hold eight frames side by side, each one eighth of the sheet's width.
constexpr int32_t SheetFrames = 8;

constexpr TGXColor White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000, Blue = 0xFF0000FF;
constexpr TGXColor TargetColor = 0xFFFF0030;
// A top byte of 0x60 leaves the three text boxes translucent behind their text.
constexpr TGXColor MeaningBox = 0x60FFFFFF, ReadingBox = 0x6000FF00, MusicBox = 0x600000FF;
// The second colour keyed out of the pelloranth sheets.
constexpr TGXColor SheetKey = 0xFF00FF00;

// The font of the saver form's description, which the writers start from.
constexpr int32_t FormFontHeight = -21;
constexpr int32_t InfoFontSize = 14, BigFontSize = 28;

constexpr int32_t MeaningX = 20, MeaningY = 65, MeaningLineStep = 25;
// The reading sits 10 pixels below the top slots' row: at 30 when that row is at 20.
constexpr int32_t ReadingX = 250, ReadingBelowSlots = 10;
constexpr int32_t MusicX = 20, MusicY = 460;

TGXRect WholeImage(const TGXTexture& Texture) {
  return {0, 0, int32_t(Texture.Width), int32_t(Texture.Height)};
}
}  // namespace

TSaverScreen::TSaverScreen(TGXQuoxa* GX, TGameState& Game, std::function<void()> ProcessMessages,
                           std::function<void()> Terminate)
    : GX(GX), Game(Game), FProcessMessages(std::move(ProcessMessages)), FTerminate(std::move(Terminate)) {}

// Frees everything one by one in this order, scene first, rather than in the reverse declaration
// order the default destructor would use.
TSaverScreen::~TSaverScreen() {
  Scene.reset();
  CharWriter.reset();
  InfoWriter.reset();
  BigWriter.reset();
  for (auto& Row : CharTex)
    for (auto& Tex : Row) Tex.reset();
  YomiTex.reset();
  YomiBackTex.reset();
  for (int k = 0; k < 2; ++k) {
    ImiTex[k].reset();
    ImiBackTex[k].reset();
  }
  for (auto& Tex : BigCharTex) Tex.reset();
  RoadTex.reset();
  WallTex.reset();
  LeafTex.reset();
  PelloranthTex0.reset();
  PelloranthTex1.reset();
  BgmBackTex.reset();
  BgmTex.reset();
}

// Makes an empty texture of the alpha formats in the managed pool; loads and SetTextTexture give
// it content.
std::unique_ptr<TGXTexture> TSaverScreen::NewTexture() {
  return std::make_unique<TGXTexture>(GX, GXAlphaFormats, 0, D3DPOOL_MANAGED, 0, "");
}

// The writer sizes the texture to SizingChar. SetTextTexture resizes only the meaning, reading and
// music textures, so any board or top character drawn in here later keeps this size.
std::unique_ptr<TGXTexture> TSaverScreen::NewCharTexture(TKXTextWriter& Writer) {
  std::unique_ptr<TGXTexture> Tex(Writer.CreateTextTexture(SizingChar, GXAlphaFormats, ""));
  Tex->SetColorKey(WholeImage(*Tex), 0);
  return Tex;
}

void TSaverScreen::CreateScene() {
  Scene = std::make_unique<TKXScene>(GX, "");
  // Every sprite is a whole picture whose edges fall on pixel edges, where the
  // rasterizer may sample a hair outside the picture: clamped, that is the edge
  // texel itself, where wrapping would show the opposite edge (the road's
  // bottom row along the top of the screen).
  IDirect3DDevice9* Device = GX->Device.Get();
  Device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  Device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
}

// WallTex, BgmTex and BgmBackTex stay empty here; the wallpaper choice and SetTextTexture fill
// them later.
void TSaverScreen::CreatePictures(const std::string& DataFolder) {
  ArchivePath = DataFolder + ArchiveName;
  RoadTex = NewTexture();
  LoadArchiveTexture(RoadTex.get(), "road.bmp");
  WallTex = NewTexture();
  LeafTex = NewTexture();
  LoadArchiveTexture(LeafTex.get(), "Leaf.bmp");
  PelloranthTex0 = NewTexture();
  LoadArchiveTexture(PelloranthTex0.get(), "pelloranth_0.bmp");
  // The sheets, already keyed with colour 0 by LoadArchiveTexture, are keyed again with SheetKey.
  PelloranthTex0->SetColorKey(WholeImage(*PelloranthTex0), SheetKey);
  PelloranthTex1 = NewTexture();
  LoadArchiveTexture(PelloranthTex1.get(), "Pelloranth_1.bmp");
  PelloranthTex1->SetColorKey(WholeImage(*PelloranthTex1), SheetKey);
  BgmTex = NewTexture();
  BgmBackTex = NewTexture();
}

// All three writers start from one bold font matching the form's description; InfoWriter and
// BigWriter then get sizes 14 and 28.
void TSaverScreen::CreateWriters() {
  TKXFont FormFont;
  FormFont.Name = SaverFontName;
  FormFont.Height = FormFontHeight;
  FormFont.Style = fsBold;
  FormFont.Color = 0xFFFFFF;
  FormFont.Charset = KXShiftJisCharset;
  auto NewWriter = [&] {
    auto Writer = std::make_unique<TKXTextWriter>(GX, GXFMT_A8R8G8B8, GlyphCacheSize);
    Writer->SetFont(FormFont);
    return Writer;
  };
  CharWriter = NewWriter();
  InfoWriter = NewWriter();
  InfoWriter->Font().SetSize(InfoFontSize);
  BigWriter = NewWriter();
  BigWriter->Font().SetSize(BigFontSize);
}

// Must run after CreateWriters, since the character textures are made by CharWriter and BigWriter.
void TSaverScreen::CreateTextTextures() {
  for (auto& Row : CharTex)
    for (auto& Tex : Row) Tex = NewCharTexture(*CharWriter);
  for (int k = 0; k < 2; ++k) {
    ImiTex[k] = NewTexture();
    ImiBackTex[k] = NewTexture();
  }
  YomiTex = NewTexture();
  YomiBackTex = NewTexture();
  for (auto& Tex : BigCharTex) Tex = NewCharTexture(*BigWriter);
}

// Only fields the settings mark as set replace those of each writer; the size is never touched
// here.
void TSaverScreen::ApplyFontSettings(const TFontSettings& Settings) {
  for (TKXTextWriter* Writer : {CharWriter.get(), InfoWriter.get(), BigWriter.get()}) {
    if (Settings.NameSet) Writer->Font().Name = Settings.Name;
    if (Settings.StyleSet) Writer->Font().Style = Settings.Style;
  }
}

void TSaverScreen::RenderFrame() {
  IDirect3DDevice9* Device = GX->Device.Get();
  // A lost device is never reset: the saver simply ends.
  if (Device->TestCooperativeLevel() != D3D_OK) {
    FTerminate();
    return;
  }
  // DrawScene only queues sprites; Render draws them inside the scene begun here, and Present
  // shows the frame.
  Device->BeginScene();
  DrawScene();
  Scene->Render(nullptr);
  Device->EndScene();
  Device->Present(nullptr, nullptr, nullptr, nullptr);
}

// The quad has the texture's own pixel size and takes texture coordinates up to UMax and VMax,
// with Color on all four corners.
void TSaverScreen::DrawTexture(TGXTexture* Texture, float X, float Y, TGXColor Color, bool LinearFilter) {
  const float W = float(Texture->Width), H = float(Texture->Height);
  const TKXSpriteQuad Quad = {
      MakeSpriteVertex(Color, 0, 0, 0, 0),
      MakeSpriteVertex(Color, W, 0, Texture->UMax, 0),
      MakeSpriteVertex(Color, 0, H, 0, Texture->VMax),
      MakeSpriteVertex(Color, W, H, Texture->UMax, Texture->VMax),
  };
  Scene->AddSprite(MakeVector2(X, Y), Quad, Texture, AlphaBlending, LinearFilter, true, 0);
}

void TSaverScreen::DrawSprite(TGXTexture* Texture, int32_t X, int32_t Y) {
  DrawTexture(Texture, float(X), float(Y), White, false);
}

void TSaverScreen::DrawScene() {
  Scene->Clear(D3DCLEAR_TARGET, 0, 1.0f, 0);
  FProcessMessages();

  // The wallpaper, whatever its size, is stretched over the whole screen.
  const TKXSpriteQuad Wall = {
      MakeSpriteVertex(White, 0, 0, 0, 0),
      MakeSpriteVertex(White, ScreenWidth, 0, WallTex->UMax, 0),
      MakeSpriteVertex(White, 0, ScreenHeight, 0, WallTex->VMax),
      MakeSpriteVertex(White, ScreenWidth, ScreenHeight, WallTex->UMax, WallTex->VMax),
  };
  // The wallpaper is the one stretched sprite, so it alone is drawn with linear filtering.
  Scene->AddSprite(MakeVector2(0, 0), Wall, WallTex.get(), AlphaBlending, true, true, 0);

  DrawSprite(RoadTex.get(), 0, 0);
  for (auto& Row : Game.Board)
    for (TMap& Leaf : Row) DrawSprite(LeafTex.get(), int32_t(Leaf.X), int32_t(Leaf.Y));

  // The idiom counts as shown once it is complete and its fourth top character has arrived.
  const bool CompleteShown = Game.IdiomComplete && Game.Arrived[3];
  // With MeaningFirst set, the meaning appears as soon as the first top character arrives;
  // otherwise it appears only once the idiom is shown complete.
  if ((Game.MeaningFirst && Game.Arrived[0]) || CompleteShown) {
    const int Lines = Game.ImiTwoLines ? 2 : 1;
    for (int k = 0; k < Lines; ++k) DrawSprite(ImiBackTex[k].get(), MeaningX, MeaningY + MeaningLineStep * k);
    for (int k = 0; k < Lines; ++k)
      DrawTexture(ImiTex[k].get(), MeaningX, float(MeaningY + MeaningLineStep * k), Blue, false);
  }

  for (int32_t r = 0; r < BoardSize; ++r)
    for (int32_t c = 0; c < BoardSize; ++c) {
      const TFlyChar& Flight = Game.Flights[r][c];
      const TMap& Leaf = Game.Board[r][c];
      // Draws only leaves that hold an idiom character, and only while their flight lies below the
      // top row.
      if (!(Flight.Y > Game.TopPos[0].Y && Leaf.IdiomNo >= 0)) continue;
      TGXColor Color = Black;
      // The target leaf is tinted while ShowTarget holds and the idiom is incomplete. Red below
      // overrides this for a character risen above its leaf, such as flight Y 100 over leaf Y 129.
      if (Game.ShowTarget && !Game.IdiomComplete && r == Game.TargetRow && c == Game.TargetCol) Color = TargetColor;
      // Compared in 64 bits: the leaf's position is unsigned, the flight's signed.
      if (int64_t(Flight.Y) < int64_t(Leaf.Y)) Color = Red;
      DrawTexture(CharTex[r][c].get(), float(Flight.X), float(Flight.Y), Color, false);
    }

  for (int k = 0; k < TopSlotCount; ++k)
    if (Game.Arrived[k]) DrawTexture(BigCharTex[k].get(), float(Game.TopPos[k].X), float(Game.TopPos[k].Y), Red, false);

  Game.AnimFrame = Game.AnimFrame + 1 == SheetFrames ? 0 : Game.AnimFrame + 1;
  TGXTexture* Sheet = Game.Facing == 0 ? PelloranthTex0.get() : PelloranthTex1.get();
  const float W = float(Sheet->Width), H = float(Sheet->Height), F = float(Game.AnimFrame);
  // For example, frame 3 of a sheet with UMax 1 takes U from 0.375 to 0.5.
  const float U0 = F * Sheet->UMax / SheetFrames, U1 = (F + 1) * Sheet->UMax / SheetFrames;
  const TKXSpriteQuad Pelloranth = {
      MakeSpriteVertex(White, 0, 0, U0, 0),
      MakeSpriteVertex(White, W / SheetFrames, 0, U1, 0),
      MakeSpriteVertex(White, 0, H, U0, Sheet->VMax),
      MakeSpriteVertex(White, W / SheetFrames, H, U1, Sheet->VMax),
  };
  // The pelloranth stands on its leaf, 2 left and 4 up; the leaf's unsigned position is widened to
  // signed before the subtraction.
  const TMap& Home = Game.Board[Game.PelloranthRow][Game.PelloranthCol];
  Scene->AddSprite(MakeVector2(float(int64_t(Home.X) - 2), float(int64_t(Home.Y) - 4)), Pelloranth, Sheet, AlphaBlending,
                   false, true, 0);

  if (CompleteShown) {
    const int32_t ReadingY = Game.TopPos[0].Y + ReadingBelowSlots;
    DrawSprite(YomiBackTex.get(), ReadingX, ReadingY);
    DrawTexture(YomiTex.get(), ReadingX, float(ReadingY), Black, false);
  }

  if (BgmOn) {
    DrawSprite(BgmBackTex.get(), MusicX, MusicY);
    DrawTexture(BgmTex.get(), MusicX, MusicY, White, false);
  }
}

// Every archive picture loads with a fill colour of 0x00FFFFFF, and colour 0 is then keyed out.
void TSaverScreen::LoadArchiveTexture(TGXTexture* Texture, const std::string& Name) {
  Texture->FillColor = 0x00FFFFFF;
  Texture->LoadBMP(Name, ArchivePath);
  // Black is the transparent colour of the archive's pictures.
  Texture->SetColorKey(WholeImage(*Texture), 0);
}

void TSaverScreen::SetTextTexture(TGXTexture* Texture, const std::string& Text, TKXTextWriter* Writer) {
  // The game never clears a text; it stops drawing it instead.
  if (Text.empty()) return;
  std::string Shown = Text;
  TGXTexture* Box = nullptr;
  TGXColor BoxColor = 0;
  int32_t Left = 0;
  // The texture's identity picks the box, its colour and its left edge; board and top character
  // textures match none and keep their size.
  if (Texture == ImiTex[0].get() || Texture == ImiTex[1].get()) {
    Box = Texture == ImiTex[0].get() ? ImiBackTex[0].get() : ImiBackTex[1].get();
    BoxColor = MeaningBox;
    Left = MeaningX;
  } else if (Texture == YomiTex.get()) {
    Box = YomiBackTex.get();
    BoxColor = ReadingBox;
    Left = ReadingX;
  } else if (Texture == BgmTex.get()) {
    // Only the music name is shortened and converted before being measured.
    Shown = UnicodeToAnsi(ShortenName(Text));
    Box = BgmBackTex.get();
    BoxColor = MusicBox;
    Left = MusicX;
  }
  if (Box) {
    // A user's meaning or reading may be of any length: what would pass the
    // screen's right edge, or a texture's largest size, is left off at a
    // character's end, so that the texture can always be made.
    uint32_t MaxW = 0, MaxH = 0;
    Texture->GetMaxSize(MaxW, MaxH);
    // A reported size of zero is taken as no limit.
    if (MaxW == 0 || MaxH == 0) MaxW = MaxH = UINT32_MAX;
    // Room is the width left to the screen's right edge, capped by the texture limit. For example,
    // the reading at 250 has 640 - 250 = 390 pixels.
    const int32_t Room = int32_t(std::min<uint32_t>(uint32_t(int32_t(ScreenWidth) - Left), MaxW));
    int32_t W = Writer->TextWidth(Shown);
    if (W > Room) {
      Shown = FitTextToWidth(Shown, Room, [Writer](const std::string& Part) { return Writer->TextWidth(Part); });
      W = Writer->TextWidth(Shown);
    }
    const int32_t H = int32_t(std::min<uint32_t>(uint32_t(Writer->TextHeight(Shown)), MaxH));
    // The box and the text texture get the same size, so the box lies exactly behind the text.
    Box->SetSize(uint32_t(W), uint32_t(H));
    Box->FillRect(WholeImage(*Box), BoxColor, false);
    Texture->SetSize(uint32_t(W), uint32_t(H));
  }
  // The texture is cleared to colour 0 before drawing, so no earlier text shows through.
  Texture->FillRect(WholeImage(*Texture), 0, false);
  Writer->DrawText(0, 0, Shown, Texture);
}

TGXTexture* TSaverScreen::TextureOf(const TTextTexture& Texture) const {
  switch (Texture.Kind) {
    case tkCharTex:
      // Index r * BoardSize + c splits back into row r and column c; Index must lie in range for
      // its kind.
      return CharTex[Texture.Index / BoardSize][Texture.Index % BoardSize].get();
    case tkBigCharTex:
      return BigCharTex[Texture.Index].get();
    case tkImiTex:
      return ImiTex[Texture.Index].get();
    case tkYomiTex:
      return YomiTex.get();
    case tkBgmTex:
      return BgmTex.get();
  }
  return nullptr;
}

TKXTextWriter* TSaverScreen::WriterOf(TTextWriterKind Writer) const {
  switch (Writer) {
    case twCharWriter:
      return CharWriter.get();
    case twInfoWriter:
      return InfoWriter.get();
    case twBigWriter:
      return BigWriter.get();
  }
  return nullptr;
}
