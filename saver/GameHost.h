// What the idiom game needs from the saver around it: text textures, a frame
// drawn at once, the sound, the clock and the random generator. Keeping the game
// behind this contract lets it run without a screen.
#pragma once
#include <cstdint>
#include <string>

enum TTextTextureKind { tkCharTex, tkBigCharTex, tkImiTex, tkYomiTex, tkBgmTex };

// One of the saver's text textures: CharTex of a leaf (Index = row x 9 + column),
// BigCharTex of a top slot, ImiTex of a meaning line (0 or 1), YomiTex, BgmTex.
struct TTextTexture {
  TTextTextureKind Kind;
  int32_t Index;
  bool operator==(const TTextTexture& O) const { return Kind == O.Kind && Index == O.Index; }
};

enum TTextWriterKind { twCharWriter, twInfoWriter, twBigWriter };

class TGameHost {
public:
  virtual ~TGameHost() = default;
  // Text is code page 932; the saver writes it with the named writer.
  virtual void SetTextTexture(const TTextTexture& Texture, const std::string& Text, TTextWriterKind Writer) = 0;
  // Draws and presents one frame at once.
  virtual void RenderFrame() = 0;
  // Starts a wave file asynchronously, with no default sound when it cannot play.
  virtual void PlaySound(const std::string& FileName) = 0;
  // Milliseconds of the multimedia timer.
  virtual uint32_t TimeGetTime() = 0;
  // 0 <= result < Range, from the generator seeded once at start.
  virtual int32_t Random(int32_t Range) = 0;
  // A new board has been set up: show another wallpaper.
  virtual void NewBoardWallpaper() {}
};
