// Texture loading, the 32-bit BMP copy, and the release / rebuild cycle for each
// source of pixels, against the fake Direct3D.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/GXTexture.h"
#include "rtl/ProgramFolder.h"
#include "tests/fakes/FakeD3D9.h"
#include "tests/graphics/BmpFile.h"
#include "tests/graphics/GXTestPictures.h"
#include "tests/graphics/GXTestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using Bytes = TBytes;

// Something that saves itself as a BMP, as a decoded picture does.
struct TBitmapStub {
  Bytes Content;
  void SaveToStream(TStream& Stream) { Stream.WriteBuffer(Content.data(), int32_t(Content.size())); }
};

const std::vector<uint32_t> kPicture = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x7FD0E0F0, 0x01020304};

class GXTextureLoadTest : public TLoadedDeviceTest {
protected:
  std::unique_ptr<TGXTexture> Make(D3DPOOL Pool = D3DPOOL_MANAGED) {
    return std::make_unique<TGXTexture>(GX.get(), GXAlphaFormats, 0, Pool, 1, "pic");
  }
  // The image's colours, top row first, read from the current surface.
  static std::vector<uint32_t> Image(TGXTexture& T) {
    std::vector<uint32_t> Colors;
    TFakeTexture* F = AsFakeTexture(T.D3DTexture.Get());
    if (!F) return Colors;
    for (uint32_t Y = 0; Y < T.Height; ++Y)
      for (uint32_t X = 0; X < T.Width; ++X) Colors.push_back(F->Pixel(0, X, Y));
    return Colors;
  }
  // A change of device: every registered texture is released and rebuilt.
  void ChangeDevice() { GX->SwitchToWindow(64, 48, {}, 0, D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0); }
  size_t Count(const std::string& Line) {
    const Lines Log = LogLines();
    return size_t(std::count(Log.begin(), Log.end(), Line));
  }};

TEST_F(GXTextureLoadTest, SavesTheImageAsA32BitBMPBottomRowFirst) {
  auto T = Make();
  T->SetSize(2, 1);
  AsFakeTexture(T->D3DTexture.Get())->SetPixel(0, 0, 0, 0x11223344);
  AsFakeTexture(T->D3DTexture.Get())->SetPixel(0, 1, 0, 0x55667788);
  TMemoryStream Wide;
  T->SaveToBMPStream(Wide);
  Bytes Expected(54, '\0');
  Expected[0] = 'B';
  Expected[1] = 'M';
  Put32(Expected, 2, 62);
  Put32(Expected, 10, 54);
  Put32(Expected, 14, 40);
  Put32(Expected, 18, 2);
  Put32(Expected, 22, 1);
  Put16(Expected, 26, 1);
  Put16(Expected, 28, 32);
  Put32(Expected, 34, 8);
  Expected += Bytes("\x44\x33\x22\x11\x88\x77\x66\x55", 8);
  EXPECT_EQ(Bytes(reinterpret_cast<const char*>(Wide.Memory()), size_t(Wide.GetSize())), Expected);

  T->SetSize(1, 2);
  AsFakeTexture(T->D3DTexture.Get())->SetPixel(0, 0, 0, 0xAAAAAAAA);
  AsFakeTexture(T->D3DTexture.Get())->SetPixel(0, 0, 1, 0xBBBBBBBB);
  TMemoryStream Tall;
  T->SaveToBMPStream(Tall);
  ASSERT_EQ(Tall.GetSize(), 62);
  EXPECT_EQ(Bytes(reinterpret_cast<const char*>(Tall.Memory()) + 54, 8), Bytes("\xBB\xBB\xBB\xBB\xAA\xAA\xAA\xAA", 8));
}

TEST_F(GXTextureLoadTest, PixelsMadeInMemoryComeBackFromTheBackupWithTheirAlpha) {
  auto T = Make();
  T->SetSize(3, 2);
  T->FillRect({0, 0, 3, 2}, 0x80FF0000, false);
  T->FillRect({1, 1, 2, 2}, 0x00000000, false);
  const std::vector<uint32_t> Before = Image(*T);
  ChangeDevice();
  EXPECT_EQ(Image(*T), Before);
  EXPECT_EQ(T->ContentSource, gxsMemory);
  EXPECT_FALSE(T->Backup);
  EXPECT_EQ(FakeD3D9().Live("Texture"), 1);
}

TEST_F(GXTextureLoadTest, AFileIsReadAgainAtARebuild) {
  const std::string Path = WriteTestFile("gx_load_test.bmp", BMP32(3, 2, kPicture));
  auto T = Make();
  T->LoadBMP(Path, "");
  EXPECT_EQ(Image(*T), kPicture);
  EXPECT_EQ(T->ContentSource, gxsFile);
  EXPECT_EQ(T->SourceFile, Path);
  // Changed behind the texture's back: a rebuild reads the file, not a copy.
  WriteTestFile("gx_load_test.bmp", BMP32(3, 2, std::vector<uint32_t>(6, 0xFF00FF00)));
  ChangeDevice();
  EXPECT_EQ(Image(*T), std::vector<uint32_t>(6, 0xFF00FF00));
  EXPECT_EQ(T->ContentSource, gxsFile);
  EXPECT_FALSE(T->Backup);
  EXPECT_EQ(Count("    ID 0(pic) のテクスチャに、" + Path + " を読み込みます"), 1u);  // the rebuild's, nested
  std::remove(Path.c_str());
}

TEST_F(GXTextureLoadTest, AnArchiveEntryIsReadAgainFromTheSameArchive) {
  const std::string Path = WriteTestFile("gx_load_test.orx", ORXArchive({{"other.bmp", BMP32(1, 1, {0xFFFFFFFF})},
                                                                   {"Leaf.bmp", BMP32(3, 2, kPicture)}}));
  auto T = Make();
  T->LoadBMP("leaf.bmp", Path);
  EXPECT_EQ(Image(*T), kPicture);
  ChangeDevice();
  EXPECT_EQ(Image(*T), kPicture);
  EXPECT_EQ(T->ContentSource, gxsArchive);
  EXPECT_EQ(T->SourceArchive, Path);
  EXPECT_EQ(T->SourceID, "leaf.bmp");
  const std::string Line = "ID 0(pic) のテクスチャに、ORXファイル" + Path + " から ID leaf.bmp を読み込みます";
  EXPECT_EQ(Count(Line), 1u);
  EXPECT_EQ(Count("    " + Line), 1u);
  std::remove(Path.c_str());
}

TEST_F(GXTextureLoadTest, AColourKeyedFileIsRestoredFromItsBackup) {
  const std::string Path = WriteTestFile("gx_keyed_test.bmp", BMP32(3, 2, kPicture));
  auto T = Make();
  T->LoadBMP(Path, "");
  T->SetColorKey({0, 0, 3, 2}, 0x102030);
  const std::vector<uint32_t> Keyed = Image(*T);
  EXPECT_EQ(Keyed[0], 0x00102030u);
  EXPECT_EQ(Keyed[1], 0xFF405060u);
  std::remove(Path.c_str());  // a rebuild must not need it
  ChangeDevice();
  EXPECT_EQ(T->ContentSource, gxsMemory);
  EXPECT_EQ(Image(*T), Keyed);
}

// The saver's picture road on a device without A8R8G8B8: a 24-bit BMP from the
// archive, keyed green. Green, red, a colour near green that each format still
// tells from it, and one that the format turns into green.
struct TSixteenBitCase {
  D3DFORMAT Format;
  std::vector<uint32_t> Loaded;  // the surface pixels, left to right
  std::vector<uint32_t> Keyed;
};

class GXTextureSixteenBitTest : public GXTextureLoadTest, public ::testing::WithParamInterface<TSixteenBitCase> {};

TEST_P(GXTextureSixteenBitTest, LoadsAndKeysInTheFormatTheDeviceOffers) {
  const TSixteenBitCase& C = GetParam();
  FakeD3D9().Config.TextureFormats = {C.Format, D3DFMT_X8R8G8B8};
  TBmpFile Sheet;
  Sheet.Width = 4;
  Sheet.Height = 1;
  Sheet.BitCount = 24;
  Sheet.Rows = {{0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x10, 0xF0, 0x10, 0x07, 0xF8, 0x07}};  // blue, green, red
  const std::vector<uint8_t> SheetBytes = Sheet.Bytes();
  const std::string Path =
      WriteTestFile("gx_sixteen_test.orx", ORXArchive({{"sheet.bmp", Bytes(SheetBytes.begin(), SheetBytes.end())}}));
  auto T = Make();
  T->LoadBMP("sheet.bmp", Path);
  ASSERT_EQ(T->Format, C.Format);
  EXPECT_EQ(T->BytesPerPixel, 2u);
  EXPECT_EQ(Image(*T), C.Loaded);
  T->SetColorKey({0, 0, 4, 1}, 0xFF00FF00);
  EXPECT_EQ(Image(*T), C.Keyed);
  EXPECT_EQ(T->ContentSource, gxsMemory);
  // The backup goes through 32 bits a pixel and comes back to the same pixels.
  std::remove(Path.c_str());
  ChangeDevice();
  EXPECT_EQ(T->Format, C.Format);
  EXPECT_EQ(Image(*T), C.Keyed);
}

INSTANTIATE_TEST_SUITE_P(Formats, GXTextureSixteenBitTest,
                         ::testing::Values(TSixteenBitCase{D3DFMT_A4R4G4B4,
                                                           {0xF0F0, 0xFF00, 0xF1F1, 0xF0F0},
                                                           {0x00F0, 0xFF00, 0xF1F1, 0x00F0}},
                                           TSixteenBitCase{D3DFMT_A1R5G5B5,
                                                           {0x83E0, 0xFC00, 0x8BC2, 0x83E0},
                                                           {0x03E0, 0xFC00, 0x8BC2, 0x03E0}}));

TEST_F(GXTextureLoadTest, DefaultPoolAndNeverSizedTexturesComeBackEmpty) {
  auto Default = Make(D3DPOOL_DEFAULT);
  Default->SetSize(3, 2);
  auto Never = Make();
  ChangeDevice();
  EXPECT_FALSE(Default->Backup);
  ASSERT_NE(AsFakeTexture(Default->D3DTexture.Get()), nullptr);
  EXPECT_EQ(AsFakeTexture(Default->D3DTexture.Get())->Pool(), D3DPOOL_DEFAULT);
  EXPECT_EQ(Default->SurfaceWidth, 3u);
  // Never sized: a surface of the smallest size, still without contents.
  ASSERT_NE(AsFakeTexture(Never->D3DTexture.Get()), nullptr);
  EXPECT_EQ(Never->SurfaceWidth, 1u);
  EXPECT_EQ(Never->UMax, 0.0f);
  EXPECT_EQ(Never->ContentSource, gxsNone);
}

TEST_F(GXTextureLoadTest, AStreamOrABitmapIsMemoryContent) {
  auto T = Make();
  TMemoryStream Stream;
  const Bytes Picture = BMP32(3, 2, kPicture);
  Stream.WriteBuffer(Picture.data(), int32_t(Picture.size()));
  Stream.SetPosition(0);
  T->LoadBMPFromStream(Stream);
  EXPECT_EQ(Image(*T), kPicture);
  EXPECT_EQ(T->ContentSource, gxsMemory);
  auto U = Make();
  TBitmapStub Bitmap{BMP32(3, 2, kPicture)};
  U->LoadFromBitmap(Bitmap);
  EXPECT_EQ(Image(*U), kPicture);
  EXPECT_EQ(U->ContentSource, gxsMemory);
  EXPECT_EQ(Count("ID 0 のテクスチャに、ストリームから読み込みます"), 1u);
  EXPECT_EQ(Count("ID 1 のテクスチャに、TBitmapから読み込みます"), 1u);
}

struct TDamagedCase {
  const char* What;
  Bytes Content;
};

class GXTextureDamagedTest : public GXTextureLoadTest, public ::testing::WithParamInterface<TDamagedCase> {};

// A header that cannot start a picture this device can hold is a reading error
// of the loader: reported once, and no texture is asked of the device.
TEST_P(GXTextureDamagedTest, IsReportedAsTheLoadersReadingError) {
  const std::string Path = WriteTestFile("gx_damaged_test.bmp", GetParam().Content);
  auto T = Make();
  StartLog();
  T->LoadBMP(Path, "");
  EXPECT_EQ(LogLines(), (Lines{"ID 0(pic) のテクスチャに、" + Path + " を読み込みます",
                               Path + "からの、読み込みエラー(Error Code = UNKNOWN ERROR ... $00000001)"}));
  EXPECT_EQ(FakeD3D9().CallsOf({"CreateTexture"}), Lines{});
  EXPECT_EQ(T->ContentSource, gxsFile);
  std::remove(Path.c_str());
}

Bytes WithHeight(Bytes B, uint32_t H) {
  Put32(B, 22, H);
  return B;
}
Bytes WithWidth(Bytes B, uint32_t W) {
  Put32(B, 18, W);
  return B;
}

INSTANTIATE_TEST_SUITE_P(Cases, GXTextureDamagedTest,
                         ::testing::Values(TDamagedCase{"short", BMP32(1, 1, {0}).substr(0, 30)},
                                           TDamagedCase{"too wide", WithWidth(BMP32(1, 1, {0}), 4097)},
                                           TDamagedCase{"top-down", WithHeight(BMP32(1, 1, {0}), uint32_t(-1))}));

// A file of another kind: the reader's line, no reading error, and the fill
// colour at the size the texture had; the bytes where a BMP keeps its size (all
// ones here) are not taken for one.
TEST_F(GXTextureLoadTest, AFileThatIsNoBMPLeavesTheFillColourAndTheGameGoesOn) {
  Bytes NotBMP = "PK" + BMP32(2, 2, std::vector<uint32_t>(4, 0xFF00FF00)).substr(2);
  Put32(NotBMP, 18, 0xFFFFFFFF);
  Put32(NotBMP, 22, 0xFFFFFFFF);
  const std::string Path = WriteTestFile("gx_not_bmp_test.zip", NotBMP);
  auto Fresh = Make();
  Fresh->FillColor = 0x00FFFFFF;
  StartLog();
  Fresh->LoadBMP(Path, "");
  EXPECT_EQ(FakeD3D9().CallsOf({"CreateTexture"}).size(), 1u);
  EXPECT_EQ(Fresh->Width, 1u);  // never had a surface
  EXPECT_EQ(Fresh->Height, 1u);
  EXPECT_EQ(Image(*Fresh), std::vector<uint32_t>{0x00FFFFFF});
  EXPECT_EQ(Fresh->ContentSource, gxsFile);
  EXPECT_EQ(Fresh->SourceFile, Path);
  EXPECT_EQ(Count("不正なBMPファイルです"), 1u);
  for (const std::string& Line : LogLines()) EXPECT_EQ(Line.find("読み込みエラー"), std::string::npos) << Line;

  auto Shown = Make();
  Shown->SetSize(3, 2);
  Shown->FillColor = 0xFF123456;
  TMemoryStream Stream;
  Stream.WriteBuffer(NotBMP.data(), int32_t(NotBMP.size()));
  Stream.SetPosition(0);
  Shown->LoadBMPFromStream(Stream);
  EXPECT_EQ(Shown->Width, 3u);
  EXPECT_EQ(Shown->Height, 2u);
  EXPECT_EQ(Image(*Shown), std::vector<uint32_t>(6, 0xFF123456));
  EXPECT_EQ(Shown->ContentSource, gxsMemory);
  EXPECT_EQ(Count("不正なBMPファイルです"), 2u);
  std::remove(Path.c_str());
}

TEST_F(GXTextureLoadTest, MissingFilesAreReportedWithTheirNames) {
  auto T = Make();
  StartLog();
  const std::string NoFile = ProgramFolder() + "gx_missing.bmp";
  const std::string NoArchive = ProgramFolder() + "gx_missing.orx";
  T->LoadBMP(NoFile, "");
  T->LoadBMP("Leaf.bmp", NoArchive);
  const Lines Log = LogLines();
  ASSERT_EQ(Log.size(), 4u);
  EXPECT_EQ(Log[1], NoFile + "からの、読み込みエラー(Error Code = UNKNOWN ERROR ... $00000001)");
  EXPECT_EQ(Log[3], "Leaf.bmp ＠ " + NoArchive + "からの、読み込みエラー(Error Code = UNKNOWN ERROR ... $00000001)");
  EXPECT_EQ(T->ContentSource, gxsArchive);
  EXPECT_EQ(T->SourceID, "Leaf.bmp");
}

TEST_F(GXTextureLoadTest, ARebuildWithoutBackupIsAStreamReadingError) {
  auto T = Make();
  T->SetSize(2, 2);
  T->D3DTexture.Release();  // released without its backup
  StartLog();
  T->RestoreSurface();
  EXPECT_FALSE(T->D3DTexture);
  EXPECT_EQ(LogLines(), (Lines{"ID 0 のテクスチャに、ストリームから読み込みます",
                               "ストリームからの、読み込みエラー(Error Code = UNKNOWN ERROR ... $00000001)"}));
}

}  // namespace
