// The saver's picture: the scene, the three text writers and every texture of
// the saver, and the drawing of one frame from the game state as screen-space
// sprites queued in a fixed order (wallpaper, road, leaves, meaning, board
// characters, top characters, the pelloranth, reading, music label). It owns
// what it makes and frees it in a fixed order before the device component goes.
// It reads the game state and advances only the animation frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/GXTypes.h"
#include "saver/GameHost.h"
#include "saver/GameState.h"

class TGXQuoxa;
class TGXTexture;
class TKXScene;
class TKXTextWriter;
struct TFontSettings;

class TSaverScreen {
public:
  // ProcessMessages runs once in every frame; Terminate ends the program when
  // the device is found lost.
  TSaverScreen(TGXQuoxa* GX, TGameState& Game, std::function<void()> ProcessMessages,
               std::function<void()> Terminate);
  ~TSaverScreen();
  TSaverScreen(const TSaverScreen&) = delete;
  TSaverScreen& operator=(const TSaverScreen&) = delete;

  // The creation steps, in the order the saver form runs them.
  void CreateScene();
  // The picture textures, filled from the archive of DataFolder.
  void CreatePictures(const std::string& DataFolder);
  void CreateWriters();
  // The fixed-size character textures and the empty text textures.
  void CreateTextTextures();
  void ApplyFontSettings(const TFontSettings& Settings);

  void RenderFrame();
  void DrawScene();
  void DrawSprite(TGXTexture* Texture, int32_t X, int32_t Y);
  void LoadArchiveTexture(TGXTexture* Texture, const std::string& Name);
  // Text is code page 932.
  void SetTextTexture(TGXTexture* Texture, const std::string& Text, TKXTextWriter* Writer);

  TGXTexture* TextureOf(const TTextTexture& Texture) const;
  TKXTextWriter* WriterOf(TTextWriterKind Writer) const;

  // The music label is drawn while this holds.
  bool BgmOn = false;

  std::unique_ptr<TKXScene> Scene;
  std::unique_ptr<TKXTextWriter> CharWriter, InfoWriter, BigWriter;
  std::unique_ptr<TGXTexture> RoadTex, WallTex, LeafTex, PelloranthTex0, PelloranthTex1, BgmTex, BgmBackTex;
  std::unique_ptr<TGXTexture> CharTex[BoardSize][BoardSize];
  std::unique_ptr<TGXTexture> ImiTex[2], ImiBackTex[2];
  std::unique_ptr<TGXTexture> YomiTex, YomiBackTex;
  std::unique_ptr<TGXTexture> BigCharTex[TopSlotCount];

private:
  // The whole texture at (X, Y) in one colour.
  void DrawTexture(TGXTexture* Texture, float X, float Y, TGXColor Color, bool LinearFilter);
  std::unique_ptr<TGXTexture> NewTexture();
  std::unique_ptr<TGXTexture> NewCharTexture(TKXTextWriter& Writer);

  TGXQuoxa* GX;
  TGameState& Game;
  std::function<void()> FProcessMessages;
  std::function<void()> FTerminate;
  std::string ArchivePath;
};
