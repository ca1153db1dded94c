#include "saver/PelloranthSaverForm.h"

#include <windows.h>
#include <mmsystem.h>
// The game's sound call shares its name with the system's macro.
#undef PlaySound

#include "forms/Application.h"
#include "forms/Picture.h"
#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "rtl/ProgramFolder.h"
#include "rtl/ScreenFonts.h"
#include "saver/BitmapStream.h"
#include "saver/DataFolder.h"
#include "saver/QuoxaComponent.h"
#include "saver/SaverScreen.h"

TPelloranthSaverForm* PelloranthSaverForm = nullptr;

namespace {
constexpr uint32_t FrameInterval = 100;
// Woken this much before the tick ends, so the frame starts on time.
constexpr int32_t WakeEarly = 3;
constexpr int32_t MouseSlack = 10;
constexpr int32_t BuiltinWallpaperCount = 3;
constexpr int32_t FormFontHeight = -21;
constexpr int32_t FormLeft = 174, FormTop = 110, ScreenWidth = 640, ScreenHeight = 480;

// The time since Since has reached Interval; right across the counter's wrap.
bool Elapsed(uint32_t Now, uint32_t Since, uint32_t Interval) { return Now - Since >= Interval; }
}  // namespace

TPelloranthSaverForm::TPelloranthSaverForm(TComponent* AOwner)
    : TForm(AOwner), Game(*this), Music(Mci, *this) {
  SetCaption("PelloranthSaverForm");
  BorderStyle = bsDialog;
  SetBounds(FormLeft, FormTop, ScreenWidth, ScreenHeight);
  SetClientWidth(ScreenWidth);
  SetClientHeight(ScreenHeight);
  Font().SetName(SaverFontName);
  Font().SetHeight(FormFontHeight);
  Font().SetStyle(fsBold);
  Font().SetColor(clWhite);
  Font().SetCharset(SHIFTJIS_CHARSET);
  KeyPreview = true;
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) { FormMouseMove(Sender, Shift, X, Y); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };

  GXComponent = new TQuoxaComponent(this, gxoHaltOnError | gxoDebugMessage);
  GX = GXComponent->Quoxa();
  ApplicationEvents1 = new TApplicationEvents(this);
  ApplicationEvents1->OnIdle = [this](TObject* Sender, bool& Done) { ApplicationEvents1Idle(Sender, Done); };
}

TPelloranthSaverForm::~TPelloranthSaverForm() = default;

void TPelloranthSaverForm::FormCreate(TObject*) {
  GX->SwitchToFullScreen(ScreenWidth, ScreenHeight, D3DFMT_A8R8G8B8, {}, 0, D3DPRESENT_INTERVAL_IMMEDIATE,
                         D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
  ShowCursor(FALSE);
  MouseX0 = -1;
  MouseY0 = -1;
  Screen = std::make_unique<TSaverScreen>(
      GX, Game, [] { Application->ProcessMessages(); }, [] { Application->Terminate(); });
  Screen->CreateScene();
  timeBeginPeriod(1);
  ExeDir = ProgramFolder();
  DataFolder = DataFolderOf(ExeDir);
  Screen->CreatePictures(DataFolder);
  Screen->CreateWriters();
  Screen->CreateTextTextures();
  Game.SetBoardGeometry(int32_t(Screen->LeafTex->Width), int32_t(Screen->LeafTex->Height));
  Game.DataFolder = DataFolder;
  Game.LoadAddedWords();
  Screen->ApplyFontSettings(LoadFontSettings(DataFolder, ScreenFonts));
  Settings.Wallpapers.clear();
  for (int32_t i = 0; i < BuiltinWallpaperCount; ++i)
    Settings.Wallpapers.push_back(DataFolder + "kabe_" + std::to_string(i) + ".jpg");
  Settings.WallpaperCount = BuiltinWallpaperCount;
  LoadSettings(DataFolder, Game, Settings, *this);
  Music.BgmOn = Settings.BgmOn;
  Music.BgmFile = Settings.BgmFile;
  Music.BgmFolder = Settings.BgmFolder;
  Generator.Randomize(GetTickCount());
  Game.SetUpBoard();
  Screen->WallTex->FillColor = 0;
  ChooseWallpaper();
  Game.StepTime = timeGetTime() + BoardStartPause;
  if (Music.BgmOn) Music.BgmCheckTime = timeGetTime();
  Ready = true;
}

void TPelloranthSaverForm::ApplicationEvents1Idle(TObject*, bool& Done) {
  // A creation that stopped halfway (its error has been shown) leaves no game to run.
  if (!Ready) {
    Application->Terminate();
    return;
  }
  if (Elapsed(timeGetTime(), LastTick, FrameInterval)) {
    LastTick = timeGetTime();
    Game.StepClock();
    Music.MusicClock();
    Game.MoveFlyingChars();
    RenderFrame();
    const int32_t Rest = int32_t(LastTick + FrameInterval - timeGetTime());
    if (Rest > WakeEarly) Sleep(DWORD(Rest - WakeEarly));
  }
  Done = false;
}

void TPelloranthSaverForm::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  if (MouseX0 == -1 && MouseY0 == -1) {
    MouseX0 = X;
    MouseY0 = Y;
    return;
  }
  if (X > MouseX0 + MouseSlack || X < MouseX0 - MouseSlack || Y > MouseY0 + MouseSlack || Y < MouseY0 - MouseSlack)
    PelloranthSaverForm->Close();
}

void TPelloranthSaverForm::FormKeyDown(TObject*, WORD&, TShiftState) { PelloranthSaverForm->Close(); }

void TPelloranthSaverForm::WMSysCommand(TMessage& Message) {
  // Answered here so that the system starts no second saver over this one. The
  // low four bits of a system command are the system's own and say nothing.
  if ((Message.WParam & 0xFFF0) == SC_SCREENSAVE) {
    Message.Result = 1;
    return;
  }
  TForm::WndProc(Message);
}

void TPelloranthSaverForm::WndProc(TMessage& Message) {
  if (Message.Msg == WM_SYSCOMMAND)
    WMSysCommand(Message);
  else
    TForm::WndProc(Message);
}

void TPelloranthSaverForm::FormClose(TObject*, TCloseAction&) { ShowCursor(TRUE); }

void TPelloranthSaverForm::FormDestroy(TObject*) {
  timeEndPeriod(1);
  Screen.reset();
}

void TPelloranthSaverForm::LoadWallpaper(TGXTexture* Texture, const std::string& FileName) {
  // Decoded whole before the texture is touched, so a file that fails leaves the
  // picture shown before.
  TGXPictureLimit Limit;
  uint32_t MaxWidth = 0, MaxHeight = 0;
  Texture->GetMaxSize(MaxWidth, MaxHeight);
  if (MaxWidth > 0 && MaxHeight > 0) {
    Limit.MaxWidth = MaxWidth;
    Limit.MaxHeight = MaxHeight;
  }
  TBitmap Picture;
  LoadPictureFile(FileName, Limit, Picture);
  Texture->LoadFromBitmapWriter([&Picture](TStream& Stream) { WriteBitmapBMP(Picture, Stream); });
}

bool TPelloranthSaverForm::TryWallpaper(int32_t Index) {
  try {
    LoadWallpaper(Screen->WallTex.get(), Settings.Wallpapers[size_t(Index)]);
    return true;
  } catch (...) {
    // Whatever went wrong with the user's file (out of memory included), the
    // game goes on without it.
    return false;
  }
}

void TPelloranthSaverForm::DropWallpaper(int32_t Index) {
  Settings.Wallpapers.erase(Settings.Wallpapers.begin() + Index);
  --Settings.WallpaperCount;
}

void TPelloranthSaverForm::ChooseWallpaper() {
  // The next readable picture of the list stands in for one that cannot be read.
  int32_t Index = Settings.WallpaperCount > 0 ? Random(Settings.WallpaperCount) : 0;
  while (Settings.WallpaperCount > 0 && !TryWallpaper(Index)) {
    DropWallpaper(Index);
    if (Index >= Settings.WallpaperCount) Index = 0;
  }
  // None at all: the fill colour.
  if (Settings.WallpaperCount == 0) Screen->WallTex->SetSize(1, 1);
}

void TPelloranthSaverForm::NewBoardWallpaper() {
  if (Settings.WallpaperCount <= 0) return;
  const int32_t Index = Random(Settings.WallpaperCount);
  // A picture that cannot be read must not stop the game: the one shown stays,
  // and the bad file is not drawn again.
  if (!TryWallpaper(Index) && Settings.WallpaperCount > 1) DropWallpaper(Index);
}

void TPelloranthSaverForm::SetTextTexture(const TTextTexture& Texture, const std::string& Text,
                                          TTextWriterKind Writer) {
  Screen->SetTextTexture(Screen->TextureOf(Texture), Text, Screen->WriterOf(Writer));
}

void TPelloranthSaverForm::RenderFrame() {
  Screen->BgmOn = Music.BgmOn;
  Screen->RenderFrame();
}

void TPelloranthSaverForm::PlaySound(const std::string& FileName) {
  sndPlaySoundA(FileName.c_str(), SND_ASYNC | SND_NODEFAULT);
}

uint32_t TPelloranthSaverForm::TimeGetTime() { return timeGetTime(); }

int32_t TPelloranthSaverForm::Random(int32_t Range) { return Generator.Random(Range); }

void TPelloranthSaverForm::ProcessMessages() { Application->ProcessMessages(); }

bool TPelloranthSaverForm::Closing() { return Application->GetTerminated(); }

void TPelloranthSaverForm::SetMusicLabel(const std::string& Text) {
  SetTextTexture({tkBgmTex, 0}, Text, twInfoWriter);
}
