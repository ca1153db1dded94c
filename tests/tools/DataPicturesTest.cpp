// The generated picture archive: every entry read back through the archive
// reader, with the sizes and key colours the saver relies on.
#include <gtest/gtest.h>

#include "archive/OrvArc.h"
#include "graphics/GXBmpReader.h"
#include "graphics/GXPixelFormat.h"
#include "tests/tools/DataFiles.h"

namespace {
// A picture as the saver's textures hold it: read by the system's BMP reader
// into a surface of one of the texture formats the saver asks for.
struct TDecoded {
  int Width = 0, Height = 0, Bits = 0;
  std::vector<uint32_t> RGB;  // the colour of each pixel, alpha dropped, top row first
  uint32_t At(int X, int Y) const { return RGB[size_t(Y) * Width + X]; }
};

TDecoded DecodeBMP(TMemoryStream& Source, TGXFormat Format) {
  std::vector<uint8_t> B(Source.Memory(), Source.Memory() + Source.GetSize());
  TDecoded D;
  if (B.size() < 54) return D;
  D.Width = int(Get32(B, 18));
  D.Height = int(Get32(B, 22));
  D.Bits = Get16(B, 28);
  const int32_t Bytes = int32_t(FormatBits(Format) / 8), Pitch = ((D.Width * Bytes + 3) & ~3) + 16;
  std::vector<uint8_t> Surface(size_t(Pitch) * D.Height);
  Source.SetPosition(0);
  ReadBMP(TGXLockedArea{Pitch, Surface.data()}, TGXRect{0, 0, D.Width, D.Height}, Format, Source);
  D.RGB.resize(size_t(D.Width) * D.Height);
  for (int Y = 0; Y < D.Height; ++Y)
    for (int X = 0; X < D.Width; ++X) {
      uint32_t P = 0;
      for (int32_t I = 0; I < Bytes; ++I) P |= uint32_t(Surface[size_t(Y) * Pitch + size_t(X * Bytes + I)]) << (8 * I);
      D.RGB[size_t(Y) * D.Width + X] = PixelToARGB(P, Format) & 0xFFFFFF;
    }
  return D;
}

std::unique_ptr<TMemoryStream> Stored(const std::string& Name) {
  return ReadArchiveFile(DataPath("PelloranthScrData/data.orx"), Name);
}

TDecoded Entry(const std::string& Name, TGXFormat Format = GXFMT_A8R8G8B8) { return DecodeBMP(*Stored(Name), Format); }

constexpr uint32_t Black = 0x000000, Green = 0x00FF00;

double Share(const TDecoded& D, int X0, int Y0, int W, int H, uint32_t Key) {
  int N = 0;
  for (int Y = Y0; Y < Y0 + H; ++Y)
    for (int X = X0; X < X0 + W; ++X) N += D.At(X, Y) != Key;
  return double(N) / (W * H);
}
}  // namespace

struct TEntryCase {
  const char* Name;
  int Width, Height;
};

class ArchiveEntry : public ::testing::TestWithParam<TEntryCase> {};

TEST_P(ArchiveEntry, IsTheUnpackedPictureAndAReadableBMP) {
  const TEntryCase& C = GetParam();
  auto S = Stored(C.Name);
  std::vector<uint8_t> Bytes(S->Memory(), S->Memory() + S->GetSize());
  EXPECT_EQ(Bytes, ReadBytes(DataPath(std::string("pictures/") + C.Name)));
  TDecoded D = DecodeBMP(*S, GXFMT_A8R8G8B8);
  EXPECT_EQ(D.Width, C.Width);
  EXPECT_EQ(D.Height, C.Height);
  EXPECT_TRUE(D.Bits == 8 || D.Bits == 16 || D.Bits == 24 || D.Bits == 32) << D.Bits;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArchiveEntry,
                         ::testing::Values(TEntryCase{"road.bmp", 640, 480}, TEntryCase{"Leaf.bmp", 40, 30},
                                           TEntryCase{"pelloranth_0.bmp", 352, 36},
                                           TEntryCase{"Pelloranth_1.bmp", 352, 36}),
                         [](const auto& Info) { return std::to_string(Info.index); });

TEST(GeneratedPictures, TheBoardFitsTheScreenWithTheLeafsSpacing) {
  TDecoded Leaf = Entry("Leaf.bmp");
  // The last leaf's far corner: (W + 10) * 8 + 73 + W and (H + 6) * 8 + 129 + H.
  EXPECT_LE((Leaf.Width + 10) * 8 + 73 + Leaf.Width, 640);
  EXPECT_LE((Leaf.Height + 6) * 8 + 129 + Leaf.Height, 480);
}

TEST(GeneratedPictures, LeafIsOpaqueInsideAndKeyedBlackAround) {
  TDecoded L = Entry("Leaf.bmp");
  for (auto [X, Y] : {std::pair{0, 0}, {L.Width - 1, 0}, {0, L.Height - 1}, {L.Width - 1, L.Height - 1}})
    EXPECT_EQ(L.At(X, Y), Black) << X << "," << Y;
  // Where the leaf's character is written the leaf is whole.
  EXPECT_EQ(Share(L, 9, 4, 21, 21, Black), 1.0);
  EXPECT_GT(Share(L, 0, 0, L.Width, L.Height, Black), 0.7);
}

TEST(GeneratedPictures, RoadLiesUnderEveryLeafAndLeavesTheRestToTheWallpaper) {
  TDecoded R = Entry("road.bmp");
  TDecoded L = Entry("Leaf.bmp");
  for (int Row = 0; Row < 9; ++Row)
    for (int Col = 0; Col < 9; ++Col) {
      int X = (L.Width + 10) * Col + 73, Y = (L.Height + 6) * Row + 129;
      // The pelloranth's frame reaches 2 pixels left and 4 up of its leaf.
      EXPECT_EQ(Share(R, X - 2, Y - 4, L.Width + 4, L.Height + 8, Black), 1.0) << Row << "," << Col;
    }
  EXPECT_EQ(R.At(0, 0), Black);
  EXPECT_EQ(R.At(639, 240), Black);
  EXPECT_LT(Share(R, 0, 0, 640, 480, Black), 0.75);
}

TEST(GeneratedPictures, SheetsHoldEightFramesOnTheGreenKey) {
  for (const char* Name : {"pelloranth_0.bmp", "Pelloranth_1.bmp"}) {
    TDecoded S = Entry(Name);
    ASSERT_EQ(S.Width % 8, 0);
    const int FW = S.Width / 8;
    for (int F = 0; F < 8; ++F) {
      EXPECT_EQ(S.At(F * FW, 0), Green) << Name << " frame " << F;
      EXPECT_EQ(S.At(F * FW + FW - 1, S.Height - 1), Green) << Name << " frame " << F;
      double Body = Share(S, F * FW, 0, FW, S.Height, Green);
      EXPECT_GT(Body, 0.2) << Name << " frame " << F;
      EXPECT_LT(Body, 0.9) << Name << " frame " << F;
    }
  }
}

TEST(GeneratedPictures, FirstSheetFacesRightAndSecondIsItsMirror) {
  TDecoded R = Entry("pelloranth_0.bmp"), L = Entry("Pelloranth_1.bmp");
  const int FW = R.Width / 8;
  for (int F = 0; F < 8; ++F) {
    // The head, the tallest part, is the upper half's mass: right of centre when facing right.
    double Sum = 0, N = 0;
    int Differ = 0;
    for (int Y = 0; Y < R.Height; ++Y)
      for (int X = 0; X < FW; ++X) {
        bool Body = R.At(F * FW + X, Y) != Green;
        if (Body && Y < R.Height / 2) { Sum += X; ++N; }
        Differ += Body != (L.At(F * FW + FW - 1 - X, Y) != Green);
      }
    ASSERT_GT(N, 0);
    EXPECT_GT(Sum / N, FW / 2.0) << "frame " << F;
    EXPECT_EQ(Differ, 0) << "frame " << F;
  }
}

TEST(GeneratedPictures, FramesAnimate) {
  TDecoded S = Entry("pelloranth_0.bmp");
  const int FW = S.Width / 8;
  for (int F = 0; F < 8; ++F) {
    int Differ = 0;
    int Next = (F + 1) % 8;
    for (int Y = 0; Y < S.Height; ++Y)
      for (int X = 0; X < FW; ++X) Differ += S.At(F * FW + X, Y) != S.At(Next * FW + X, Y);
    EXPECT_GT(Differ, 20) << "frames " << F << " and " << Next;
  }
}

// The device may give the saver a texture of fewer bits; the keys must still
// pick out exactly the same pixels, with no picture pixel turning into a key.
TEST(GeneratedPictures, KeysHoldInEveryTextureFormatTheSaverAsksFor) {
  const std::pair<const char*, uint32_t> Pictures[] = {
      {"road.bmp", Black}, {"Leaf.bmp", Black}, {"pelloranth_0.bmp", Green}, {"Pelloranth_1.bmp", Green}};
  for (auto [Name, Key] : Pictures) {
    TDecoded Full = Entry(Name);
    for (TGXFormat F : {GXFMT_A4R4G4B4, GXFMT_A1R5G5B5}) {
      TDecoded Less = Entry(Name, F);
      int Differ = 0;
      for (size_t I = 0; I < Full.RGB.size(); ++I) Differ += (Full.RGB[I] == Key) != (Less.RGB[I] == Key);
      EXPECT_EQ(Differ, 0) << Name << " in format " << int(F);
    }
  }
}
