// A host for the game without a screen: it records every call, keeps a clock
// the test advances, and draws from the run time's generator with a fixed seed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "saver/GameHost.h"
#include "saver/Random.h"

struct TTextCall {
  TTextTexture Texture;
  std::string Text;
  TTextWriterKind Writer;
};

class TRecordingHost : public TGameHost {
public:
  explicit TRecordingHost(uint32_t Seed = 1) : Generator(Seed) {}

  void SetTextTexture(const TTextTexture& Texture, const std::string& Text, TTextWriterKind Writer) override {
    Texts.push_back({Texture, Text, Writer});
    if (OnText) OnText(Texts.back());
  }
  void RenderFrame() override { ++Frames; }
  void PlaySound(const std::string& FileName) override { Sounds.push_back(FileName); }
  uint32_t TimeGetTime() override { return Now; }
  int32_t Random(int32_t Range) override { return Generator.Random(Range); }
  void NewBoardWallpaper() override { ++Wallpapers; }

  std::vector<TTextCall> Texts;
  std::function<void(const TTextCall&)> OnText;  // runs inside the game's call
  std::vector<std::string> Sounds;
  int Frames = 0;
  int Wallpapers = 0;
  uint32_t Now = 0;
  TRandom Generator;
};
