// The saver form in-process on the recording device, with the generated data
// folder beside the test program: creation, the first frame, the input that ends
// the saver, the system command it answers, the texts of long added idioms, and
// the wallpaper of a new board.
#include "saver/PelloranthSaverForm.h"

#include <gtest/gtest.h>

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
#include "saver/SaverScreen.h"
#include "tests/fakes/FakeD3D9.h"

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

TEST_F(PelloranthSaverFormTest, AWallpaperEndingInMixedCaseJpgIsReadAsABMPAndShowsTheFillColour) {
  const std::string Mixed = ProgramFolder() + "px_mixed.Jpg";
  fs::copy_file(Form->DataFolder + "kabe_2.jpg", Mixed, fs::copy_options::overwrite_existing);
  TGXTexture* Wall = Form->Screen->WallTex.get();
  Wall->SetSize(8, 8);
  Wall->FillRect({0, 0, 8, 8}, 0xFFFF0000, false);
  Form->LoadWallpaper(Wall, Mixed);
  // No BMP signature: the reader's one line, no check (which would have ended the
  // program), and the texture at its size in the fill colour set at creation.
  std::ifstream Log(LogPath(), std::ios::binary);
  const std::string Lines((std::istreambuf_iterator<char>(Log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Lines, "#00001 | 不正なBMPファイルです\r\n");
  EXPECT_EQ(Wall->Width, 8u);
  EXPECT_EQ(Wall->Height, 8u);
  D3DLOCKED_RECT Locked;
  ASSERT_TRUE(Wall->LockRect(0, {0, 0, 8, 8}, D3DLOCK_READONLY, Locked));
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X)
      EXPECT_EQ(static_cast<const uint32_t*>(Locked.pBits)[Y * Locked.Pitch / 4 + X], Wall->FillColor) << X << "," << Y;
  Wall->UnlockRect();
  Log.close();
  fs::remove(LogPath());
  fs::remove(Mixed);
}
}  // namespace
