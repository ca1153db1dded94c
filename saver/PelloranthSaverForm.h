// The saver form: takes the whole screen through its device component, makes
// every texture, writer and the scene, reads the added idioms and the settings,
// sets up the first board, and then drives the game from the application's
// idle event, one frame every 100 ms. A key press or a mouse movement closes it,
// which ends the program.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "forms/ApplicationEvents.h"
#include "forms/Form.h"
#include "saver/BackgroundMusic.h"
#include "saver/GameHost.h"
#include "saver/MusicHost.h"
#include "saver/PelloranthGame.h"
#include "saver/Random.h"
#include "saver/SaverSettings.h"
#include "saver/WinMciDevice.h"

class TGXQuoxa;
class TGXTexture;
class TQuoxaComponent;
class TSaverScreen;

class TPelloranthSaverForm : public TForm, public TGameHost, public TMusicHost {
public:
  explicit TPelloranthSaverForm(TComponent* AOwner);
  ~TPelloranthSaverForm() override;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ApplicationEvents1Idle(TObject* Sender, bool& Done);
  void WMSysCommand(TMessage& Message);
  void WndProc(TMessage& Message) override;

  // A JPEG or BMP of any common kind, known by its contents, reduced to what the
  // device takes; raises when the file cannot be read, leaving the texture as it was.
  void LoadWallpaper(TGXTexture* Texture, const std::string& FileName);

  // The game's presentation.
  void SetTextTexture(const TTextTexture& Texture, const std::string& Text, TTextWriterKind Writer) override;
  void RenderFrame() override;
  void PlaySound(const std::string& FileName) override;
  uint32_t TimeGetTime() override;
  int32_t Random(int32_t Range) override;
  void NewBoardWallpaper() override;

  // The music's host.
  void ProcessMessages() override;
  bool Closing() override;
  void SetMusicLabel(const std::string& Text) override;

  TQuoxaComponent* GXComponent;
  TGXQuoxa* GX;
  TApplicationEvents* ApplicationEvents1;

  std::string ExeDir;
  std::string DataFolder;
  uint32_t LastTick = 0;
  int32_t MouseX0 = -1, MouseY0 = -1;
  TPelloranthGame Game;
  TSaverSettings Settings;
  TWinMciDevice Mci;
  TBackgroundMusic Music;
  TRandom Generator;
  std::unique_ptr<TSaverScreen> Screen;
  // Creation ran to its end.
  bool Ready = false;

private:
  // Wallpapers[Random(WallpaperCount)] into WallTex, or the next of the list that
  // can be read, the others dropped; the fill colour when none can.
  void ChooseWallpaper();
  // Wallpapers[Index] into WallTex; false, and WallTex as it was, when it failed.
  bool TryWallpaper(int32_t Index);
  void DropWallpaper(int32_t Index);
};

extern TPelloranthSaverForm* PelloranthSaverForm;
