// The saver form in-process on the recording device, with the generated data
// folder beside the test program: creation, the first frame, the input that ends
// the saver, the system command it answers, the texts of long added idioms, and
// the wallpapers: every kind of user's file, at creation and at a new board.
#include "saver/PelloranthSaverForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "forms/Application.h"
#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "rtl/ProgramFolder.h"
#include "saver/AddedWords.h"
#include "saver/AnsiText.h"
#include "saver/BuiltinJukugo.h"
#include "saver/DataFolder.h"
#include "saver/SaverScreen.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/forms/BmpVariants.h"
#include "tests/forms/JpegFile.h"

namespace fs = std::filesystem;

namespace {
// A file of the data folder holding Bytes while the object lives; what was there
// before comes back when it goes.
class TFileInPlace {
public:
  TFileInPlace(std::string Path, const std::string& Bytes) : FPath(std::move(Path)), FExisted(fs::exists(FPath)) {
    if (FExisted) {
      std::ifstream In(FPath, std::ios::binary);
      FBefore.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    std::ofstream(FPath, std::ios::binary) << Bytes;
  }
  ~TFileInPlace() {
    if (FExisted)
      std::ofstream(FPath, std::ios::binary) << FBefore;
    else
      fs::remove(FPath);
  }
  TFileInPlace(const TFileInPlace&) = delete;
  TFileInPlace& operator=(const TFileInPlace&) = delete;

private:
  std::string FPath;
  bool FExisted;
  std::string FBefore;
};

class PelloranthSaverFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::remove(LogPath());
    FakeD3D9().Reset();
    TGXQuoxa::SetDirect3DCreate(FakeDirect3DCreate9);
    Application->Initialize();
    Application->SetTitle("ミネリアペロラント");
    Cursor = CursorCount();
    Create();
  }
  void TearDown() override {
    Application->Terminate();
    Application->Run();  // frees the forms
    PelloranthSaverForm = nullptr;
    TGXQuoxa::SetDirect3DCreate(nullptr);
    EXPECT_EQ(FakeD3D9().Live(), 0);
    EXPECT_FALSE(fs::exists(LogPath())) << "a normal run wrote a debug log";
  }
  // A new form after the fixture's, on what the fake and the data folder hold now.
  void Recreate() {
    Application->Terminate();
    Application->Run();
    Application->Initialize();
    Cursor = CursorCount();
    Create();
  }
  void Create() {
    Application->CreateForm(PelloranthSaverForm);
    Form = PelloranthSaverForm;
    ASSERT_TRUE(Form->Ready);
  }
  static fs::path LogPath() { return fs::path(ProgramFolder()) / "GXQuoxa_DebugLog.txt"; }
  LRESULT Send(UINT Msg, WPARAM W, LPARAM L) { return SendMessageA(Form->GetHandle(), Msg, W, L); }
  void MoveMouse(int X, int Y) { Send(WM_MOUSEMOVE, 0, MAKELPARAM(X, Y)); }
  // The cursor's display count, left as it was.
  static int CursorCount() {
    const int Count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return Count;
  }
  int Presents() const {
    int N = 0;
    for (const TFakeCall& Call : FakeD3D9().Calls()) N += Call.Method == "Present";
    return N;
  }

  TPelloranthSaverForm* Form = nullptr;
  int Cursor = 0;  // the cursor's display count before the form
};

TEST_F(PelloranthSaverFormTest, CreationLaysTheFirstBoardHidesTheCursorAndTheFirstIdleCallDrawsAtOnce) {
  int Laid = 0;
  for (auto& Row : Form->Game.Board)
    for (TMap& Leaf : Row) Laid += Leaf.IdiomNo >= 0;
  EXPECT_EQ(Laid, 80);
  EXPECT_TRUE(Form->Game.PathFound);
  EXPECT_EQ(Form->Settings.WallpaperCount, 3);
  EXPECT_GT(Form->Screen->WallTex->Width, 0u);
  EXPECT_EQ(Form->Screen->CharTex[0][0]->Width, Form->Screen->CharTex[8][8]->Width);
  EXPECT_EQ(CursorCount(), Cursor - 1);

  FakeD3D9().ClearCalls();
  bool Done = true;
  Form->ApplicationEvents1Idle(nullptr, Done);
  EXPECT_FALSE(Done);
  EXPECT_EQ(Presents(), 1);
  Done = true;
  Form->ApplicationEvents1Idle(nullptr, Done);  // within the same 100 ms tick
  EXPECT_FALSE(Done);
  EXPECT_EQ(Presents(), 1);
}

TEST_F(PelloranthSaverFormTest, MouseMovesOfUpToTenPixelsFromTheFirstPositionAreIgnored) {
  MoveMouse(300, 200);  // only recorded
  for (auto [X, Y] : {std::pair{310, 200}, {290, 200}, {300, 210}, {300, 190}, {310, 190}}) MoveMouse(X, Y);
  EXPECT_FALSE(Application->GetTerminated());
  // A click without movement does not end it either.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  EXPECT_FALSE(Application->GetTerminated());
}

TEST_F(PelloranthSaverFormTest, AMoveOfElevenPixelsInAnyDirectionCloses) {
  const std::pair<int, int> Moves[] = {{311, 200}, {289, 200}, {300, 211}, {300, 189}};
  for (size_t i = 0; i < std::size(Moves); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) Recreate();
    MoveMouse(300, 200);
    MoveMouse(Moves[i].first, Moves[i].second);
    EXPECT_TRUE(Application->GetTerminated());
    EXPECT_EQ(CursorCount(), Cursor);  // shown again by the close
  }
}

TEST_F(PelloranthSaverFormTest, AnyKeyClosesEvenALoneShift) {
  Send(WM_KEYDOWN, VK_SHIFT, 0);
  EXPECT_TRUE(Application->GetTerminated());
  EXPECT_EQ(CursorCount(), Cursor);
}

TEST_F(PelloranthSaverFormTest, TheScreenSaveCommandIsAnsweredSoNoSecondSaverStarts) {
  // The low four bits are the system's own: with any of them set it is still
  // the screen-save command, which the system's handling would act on.
  for (WPARAM Command : {WPARAM(SC_SCREENSAVE), WPARAM(SC_SCREENSAVE + 1), WPARAM(SC_SCREENSAVE | 0xF)})
    EXPECT_EQ(Send(WM_SYSCOMMAND, Command, 0), 1) << std::hex << Command;
  // Any other command takes the form's own handling.
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_HOTKEY, 0), 0);
  EXPECT_FALSE(Application->GetTerminated());
}

TEST_F(PelloranthSaverFormTest, LongMeaningsAndReadingsOfAddedIdiomsAreCutToTheScreenAndTheGameGoesOn) {
  // Twenty-five added idioms, each with a meaning of 200 characters and a
  // reading of 60, preferred to the built-in ones.
  const char16_t Kanji[] = u"春夏秋冬東西南北上下左右前後内外天地日月山川草木花鳥風雪雨雲星海空光金銀銅鉄石玉";
  std::u16string Words;
  for (int Line = 1; Line <= 15; ++Line) Words += u"見出し\r\n";
  for (int n = 0; n < 25; ++n) {
    Words += std::u16string{Kanji[n], Kanji[n + 1], Kanji[n + 2], Kanji[n + 3]} + u"\r\n";
    for (int i = 0; i < 200; ++i) Words += Kanji[(n + i) % 40];
    Words += u"\r\n";
    for (int i = 0; i < 60; ++i) Words += u"あいうえお"[i % 5];
    Words += u"\r\n";
  }
  TFileInPlace WordsFile(Form->DataFolder + AddedWordsFileName, UnicodeToAnsi(Words));
  TFileInPlace SettingsFile(Form->DataFolder + SettingsFileName, "[TuikaJukugo]\r\nYusen=1\r\n");
  // A device whose textures are narrower than such a line.
  FakeD3D9().Config.HalCaps.MaxTextureWidth = 1024;
  Recreate();
  ASSERT_EQ(Form->Game.AddedCount, 25);
  ASSERT_TRUE(Form->Game.PreferAdded);

  TPelloranthGame& Game = Form->Game;
  TSaverScreen& Screen = *Form->Screen;
  // Two idioms, each crawled to its end and shown with its reading.
  for (int Idiom = 1; Idiom <= 2; ++Idiom) {
    SCOPED_TRACE(Idiom);
    for (int Tick = 0; Tick < 2000 && !(Game.IdiomComplete && Game.Arrived[3]); ++Tick) {
      if (!Game.IdiomComplete) {
        Game.StepDue = true;
        Game.StepPelloranth();
      }
      Game.MoveFlyingChars();
    }
    ASSERT_TRUE(Game.IdiomComplete && Game.Arrived[3]);
    EXPECT_GE(Game.ShownIndex, BuiltinJukugoCount);
    EXPECT_TRUE(Game.ImiTwoLines);
    // Each text ends within the screen, from where it is drawn.
    const struct {
      TGXTexture* Text;
      TGXTexture* Box;
      uint32_t Room;
    } Shown[] = {{Screen.ImiTex[0].get(), Screen.ImiBackTex[0].get(), 620},
                 {Screen.ImiTex[1].get(), Screen.ImiBackTex[1].get(), 620},
                 {Screen.YomiTex.get(), Screen.YomiBackTex.get(), 390}};
    for (const auto& S : Shown) {
      EXPECT_LE(S.Text->Width, S.Room);
      EXPECT_GT(S.Text->Width, S.Room / 2);
      EXPECT_EQ(S.Box->Width, S.Text->Width);
      EXPECT_LE(S.Text->SurfaceWidth, 1024u);
    }
    EXPECT_FALSE(Application->GetTerminated());
    Game.StepDue = true;
    Game.StepPelloranth();
  }
  EXPECT_EQ(Game.CompletedCount, 2);
  EXPECT_TRUE(Game.PathFound);
}

TEST_F(PelloranthSaverFormTest, ABadWallpaperAtANewBoardKeepsThePictureAndTheGameGoesOn) {
  const std::string Bad = ProgramFolder() + "px_bad_wallpaper.jpg";
  std::ofstream(Bad, std::ios::binary) << "not a picture";
  TGXTexture* Wall = Form->Screen->WallTex.get();
  auto NewBoard = [this] {
    Form->Game.BoardDone = true;
    Form->Game.StepTime = Form->TimeGetTime() - 100000;
    EXPECT_NO_THROW(Form->Game.StepClock());
    EXPECT_FALSE(Form->Game.BoardDone);
    EXPECT_TRUE(Form->Game.PathFound);
  };

  Form->Settings.Wallpapers = {Bad};
  Form->Settings.WallpaperCount = 1;
  IDirect3DTexture9* Shown = Wall->D3DTexture.Get();
  NewBoard();
  EXPECT_EQ(Wall->D3DTexture.Get(), Shown);  // the picture shown stays
  EXPECT_EQ(Form->Settings.Wallpapers.size(), 1u);

  Form->Generator.Randomize(1);
  const std::string Good = Form->DataFolder + "kabe_1.jpg";
  Form->Settings.Wallpapers = {Bad, Bad, Good};
  Form->Settings.WallpaperCount = 3;
  for (int Board = 0; Board < 30; ++Board) NewBoard();
  // The bad files have been dropped from the choice; the good one stays.
  EXPECT_EQ(Form->Settings.Wallpapers, std::vector<std::string>{Good});
  EXPECT_EQ(Form->Settings.WallpaperCount, 1);
  fs::remove(Bad);
}

void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes) {
  std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

// The texture's pixels, top row first, as $AARRGGBB.
std::vector<uint32_t> Pixels(TGXTexture& Texture) {
  std::vector<uint32_t> Out;
  D3DLOCKED_RECT Locked;
  if (!Texture.LockRect(0, {0, 0, int32_t(Texture.Width), int32_t(Texture.Height)}, D3DLOCK_READONLY, Locked))
    return Out;
  for (uint32_t Y = 0; Y < Texture.Height; ++Y)
    for (uint32_t X = 0; X < Texture.Width; ++X)
      Out.push_back(static_cast<const uint32_t*>(Locked.pBits)[Y * uint32_t(Locked.Pitch) / 4 + X]);
  Texture.UnlockRect();
  return Out;
}

bool Near(uint32_t Actual, const TRgb& Want, int Tolerance) {
  return int(Actual >> 24) == 0xFF && std::abs(int(Actual >> 16 & 0xFF) - Want.R) <= Tolerance &&
         std::abs(int(Actual >> 8 & 0xFF) - Want.G) <= Tolerance && std::abs(int(Actual & 0xFF) - Want.B) <= Tolerance;
}

const TRgb Quadrants[4] = {{220, 20, 20}, {20, 20, 220}, {20, 200, 20}, {240, 240, 240}};

// The quadrant colours of a JPEG of EncodeJpeg, at the four quarters' middles.
void ExpectQuadrants(TGXTexture& Texture) {
  const std::vector<uint32_t> P = Pixels(Texture);
  ASSERT_EQ(P.size(), size_t(Texture.Width) * Texture.Height);
  const uint32_t W = Texture.Width, H = Texture.Height;
  for (int q = 0; q < 4; ++q) {
    const uint32_t X = W / 4 + (q % 2) * W / 2, Y = H / 4 + (q / 2) * H / 2;
    EXPECT_TRUE(Near(P[Y * W + X], Quadrants[q], 6)) << "quadrant " << q << ": " << std::hex << P[Y * W + X];
  }
}

// The user's own files, each written here: every common kind of BMP, a JPEG
// whatever its name's ending says, one wider than the device takes. Each gives
// its picture, opaque, and the game goes on.
TEST_F(PelloranthSaverFormTest, EveryKindOfWallpaperFileShowsItsPicture) {
  TGXTexture* Wall = Form->Screen->WallTex.get();
  for (const TBmpVariant& V : BmpVariants()) {
    SCOPED_TRACE(V.Name);
    const std::string Path = ProgramFolder() + "px_wall.bmp";
    WriteFile(Path, V.Bytes);
    ASSERT_NO_THROW(Form->LoadWallpaper(Wall, Path));
    ASSERT_EQ(Wall->Width, uint32_t(BmpVariantWidth));
    ASSERT_EQ(Wall->Height, uint32_t(BmpVariantHeight));
    const std::vector<uint32_t> P = Pixels(*Wall);
    for (int Y = 0; Y < BmpVariantHeight; ++Y)
      for (int X = 0; X < BmpVariantWidth; ++X) {
        const uint32_t C = BmpVariantColour(V, X, Y);
        EXPECT_TRUE(Near(P[size_t(Y) * BmpVariantWidth + X], {int(C >> 16), int(C >> 8 & 0xFF), int(C & 0xFF)},
                         V.Tolerance))
            << X << "," << Y << ": " << std::hex << P[size_t(Y) * BmpVariantWidth + X];
      }
    fs::remove(Path);
  }
  const struct {
    const char* Name;
    int Width, Height;
    uint32_t ShownWidth, ShownHeight;
  } Jpegs[] = {
      {"photo.Jpg", 64, 48, 64, 48},
      {"photo.JPEG", 64, 48, 64, 48},
      {"photo.bmp", 64, 48, 64, 48},
      {"photo", 64, 48, 64, 48},
      // Wider than the device takes (4096): reduced to fit, proportions kept.
      {"px_wide.jpg", 5000, 320, 4096, 262},
      // Far larger than the screen: reduced while read, down to what still covers it.
      {"px_large.jpg", 2560, 1920, 640, 480},
  };
  for (const auto& J : Jpegs) {
    SCOPED_TRACE(J.Name);
    const std::string Path = ProgramFolder() + J.Name;
    WriteFile(Path, EncodeJpeg(J.Width, J.Height, 3, Quadrants));
    ASSERT_NO_THROW(Form->LoadWallpaper(Wall, Path));
    EXPECT_EQ(Wall->Width, J.ShownWidth);
    EXPECT_EQ(Wall->Height, J.ShownHeight);
    ExpectQuadrants(*Wall);
    fs::remove(Path);
  }
}

// A file that is no picture, or no longer there, raises out of LoadWallpaper and
// leaves the picture shown; no error goes through the check (which would end
// the saver) and nothing is logged.
TEST_F(PelloranthSaverFormTest, AFileThatIsNoPictureLeavesThePictureShown) {
  TGXTexture* Wall = Form->Screen->WallTex.get();
  const std::vector<uint32_t> Shown = Pixels(*Wall);
  const std::string Text = ProgramFolder() + "px_text.jpg";
  std::ofstream(Text, std::ios::binary) << "not a picture";
  std::vector<uint8_t> Cut = BmpVariants()[0].Bytes;
  Cut.resize(40);
  const std::string Short = ProgramFolder() + "px_short.bmp";
  WriteFile(Short, Cut);
  for (const std::string& Path : {Text, Short, ProgramFolder() + "px_no_such_file.jpg"}) {
    EXPECT_ANY_THROW(Form->LoadWallpaper(Wall, Path)) << Path;
    EXPECT_EQ(Pixels(*Wall), Shown) << Path;
  }
  fs::remove(Text);
  fs::remove(Short);
}

// The data folder as the user left it before the saver starts: built-in
// wallpapers missing, the user's own pictures listed in the settings.
class SaverWallpaperStartTest : public PelloranthSaverFormTest {
protected:
  void SetUp() override {}
  void Start(const std::vector<std::string>& UserPictures) {
    const std::string Data = DataFolderOf(ProgramFolder());
    for (int i = 0; i < 3; ++i) {
      const std::string Kabe = Data + "kabe_" + std::to_string(i) + ".jpg";
      if (fs::exists(Kabe)) fs::rename(Kabe, Kabe + ".away");
    }
    std::string Ini = "[Picture]\r\nAdd=1\r\nCount=" + std::to_string(UserPictures.size()) + "\r\n";
    for (size_t i = 0; i < UserPictures.size(); ++i) Ini += std::to_string(i + 3) + "=" + UserPictures[i] + "\r\n";
    std::ofstream(Data + "Settei.ini", std::ios::binary) << Ini;
    PelloranthSaverFormTest::SetUp();
  }
  void TearDown() override {
    PelloranthSaverFormTest::TearDown();
    const std::string Data = DataFolderOf(ProgramFolder());
    for (int i = 0; i < 3; ++i) {
      const std::string Kabe = Data + "kabe_" + std::to_string(i) + ".jpg";
      if (fs::exists(Kabe + ".away")) fs::rename(Kabe + ".away", Kabe);
    }
    fs::remove(Data + "Settei.ini");
  }
};

TEST_F(SaverWallpaperStartTest, MissingBuiltInWallpapersGiveTheNextReadablePictureWithoutABox) {
  const std::string Mine = ProgramFolder() + "px_mine.Jpg";
  WriteFile(Mine, EncodeJpeg(64, 48, 3, Quadrants));
  const std::string Bad = ProgramFolder() + "px_bad.bmp";
  std::ofstream(Bad, std::ios::binary) << "BM but no more";
  Start({Bad, Mine});
  // Whichever was drawn, the one readable picture is shown; those tried on the
  // way are gone from the list; no box was shown, for creation ran to its end.
  ASSERT_FALSE(Form->Settings.Wallpapers.empty());
  EXPECT_EQ(Form->Settings.Wallpapers.back(), Mine);
  EXPECT_EQ(Form->Settings.WallpaperCount, int32_t(Form->Settings.Wallpapers.size()));
  EXPECT_EQ(Form->Screen->WallTex->Width, 64u);
  ExpectQuadrants(*Form->Screen->WallTex);
  fs::remove(Mine);
  fs::remove(Bad);
}

TEST_F(SaverWallpaperStartTest, NoReadableWallpaperAtAllGivesTheFillColourAndTheGameGoesOn) {
  Start({});
  EXPECT_EQ(Form->Settings.WallpaperCount, 0);
  TGXTexture* Wall = Form->Screen->WallTex.get();
  EXPECT_EQ(Wall->Width, 1u);
  EXPECT_EQ(Pixels(*Wall), std::vector<uint32_t>{Wall->FillColor});
  Form->Game.BoardDone = true;
  Form->Game.StepTime = Form->TimeGetTime() - 100000;
  EXPECT_NO_THROW(Form->Game.StepClock());
  EXPECT_FALSE(Form->Game.BoardDone);
  bool Done = true;
  Form->ApplicationEvents1Idle(nullptr, Done);
  EXPECT_GE(Presents(), 1);
}
}  // namespace
