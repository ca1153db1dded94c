// Textures against the fake Direct3D: format choice, sizing by the device's
// caps, fills, colour keys, locks and what a failed lock leaves alone.
#include "graphics/GXTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fakes/FakeD3D9.h"
#include "tests/graphics/GXTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Every test here runs on a loaded device from TLoadedDeviceTest and builds its textures through
// Make, so the fake Direct3D's configuration must be set before Make or SetSize for the texture to
// see it.
class GXTextureTest : public TLoadedDeviceTest {
protected:
  // A texture from Make has no surface yet, as the lock test without SetSize shows; the defaults
  // give a managed pool and the alpha format list.
  std::unique_ptr<TGXTexture> Make(D3DPOOL Pool = D3DPOOL_MANAGED,
                                   const std::vector<D3DFORMAT>& Formats = GXAlphaFormats) {
    return std::make_unique<TGXTexture>(GX.get(), Formats, 0, Pool, 1, "t");
  }
  // Yields null when the texture holds no Direct3D texture, which is why the sizing test asserts
  // non-null before reading levels.
  static TFakeTexture* Fake(TGXTexture& T) { return AsFakeTexture(T.D3DTexture.Get()); }
  // Reads the whole log each call and needs an exact, whole-line match.
  bool Logged(const std::string& Line) {
    const Lines Log = LogLines();
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
  }};

// Zero gives 1 and nothing wraps to 0: every input above 0x80000000 stops at the top bit, as
// 0x80000001 and 0xFFFFFFFF show.
TEST(NextPowerOfTwoTest, GivesTheSmallestPowerNotBelowAndStopsAtTheTopBit) {
  const std::pair<uint32_t, uint32_t> Cases[] = {
      {0, 1}, {1, 1}, {2, 2}, {3, 4}, {480, 512}, {640, 1024}, {1024, 1024},
      {0x80000000u, 0x80000000u}, {0x80000001u, 0x80000000u}, {0xFFFFFFFFu, 0x80000000u}};
  for (const auto& [N, Expected] : Cases) EXPECT_EQ(NextPowerOfTwo(N), Expected) << N;
}

struct TSizeCase {
  DWORD TextureCaps;
  uint32_t W, H, SW, SH;
  float UMax, VMax;
};

class GXTextureSizeTest : public GXTextureTest, public ::testing::WithParamInterface<TSizeCase> {};

// UMax and VMax are the image's share of the surface, for example 640 / 1024 = 0.625 and 480 / 512
// = 0.9375 under POW2.
TEST_P(GXTextureSizeTest, EnlargesTheSurfaceAsTheDeviceRequires) {
  const TSizeCase& C = GetParam();
  FakeD3D9().Config.HalCaps.TextureCaps = C.TextureCaps;
  auto T = Make();
  T->SetSize(C.W, C.H);
  EXPECT_EQ(T->SurfaceWidth, C.SW);
  EXPECT_EQ(T->SurfaceHeight, C.SH);
  EXPECT_EQ(T->UMax, C.UMax);
  EXPECT_EQ(T->VMax, C.VMax);
  ASSERT_NE(Fake(*T), nullptr);
  EXPECT_EQ(Fake(*T)->Levels()[0].Width, C.SW);
  EXPECT_EQ(Fake(*T)->Levels()[0].Height, C.SH);
  EXPECT_EQ(T->ContentSource, gxsMemory);
}

// Adding SQUAREONLY to POW2 takes both sides to the larger one, 1024, so VMax drops to 480 / 1024
// = 0.46875. SQUAREONLY alone squares 3 x 5 to 5 x 5 without rounding to a power, giving 3 / 5 =
// 0.6. A zero side is sized as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXTextureSizeTest,
    ::testing::Values(TSizeCase{0, 640, 480, 640, 480, 1.0f, 1.0f},
                      TSizeCase{D3DPTEXTURECAPS_POW2, 640, 480, 1024, 512, 0.625f, 0.9375f},
                      TSizeCase{D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY, 640, 480, 1024, 1024, 0.625f,
                                0.46875f},
                      TSizeCase{D3DPTEXTURECAPS_SQUAREONLY, 3, 5, 5, 5, 0.6f, 1.0f},
                      // An empty image still gets a surface and covers none of it.
                      TSizeCase{0, 0, 0, 1, 1, 0.0f, 0.0f}, TSizeCase{D3DPTEXTURECAPS_POW2, 0, 3, 1, 4, 0.0f, 0.75f}));

// POW2 widens the 3 x 2 image to a 4 x 2 surface, so X = 3 is padding. The managed texture gets
// FillColor there as well as inside the image. The default-pool one keeps the fake's untouched
// 0xCD bytes everywhere, inside the image too.
TEST_F(GXTextureTest, AManagedSurfaceIsFilledBeyondTheImageADefaultOneIsNot) {
  FakeD3D9().Config.HalCaps.TextureCaps = D3DPTEXTURECAPS_POW2;
  auto Managed = Make();
  Managed->FillColor = 0x80112233;
  Managed->SetSize(3, 2);
  auto Default = Make(D3DPOOL_DEFAULT);
  Default->FillColor = 0x80112233;
  Default->SetSize(3, 2);
  for (UINT Y = 0; Y < 2; ++Y)
    for (UINT X = 0; X < 4; ++X) {
      EXPECT_EQ(Fake(*Managed)->Pixel(0, X, Y), 0x80112233u) << X << "," << Y;
      EXPECT_EQ(Fake(*Default)->Pixel(0, X, Y), 0xCDCDCDCDu);
    }
}

// The second SetSize must release the first surface, leaving exactly one live fake texture, and
// must discard a backup taken of the old surface.
TEST_F(GXTextureTest, ASecondSizingReplacesTheSurfaceAndDropsTheBackup) {
  auto T = Make();
  T->SetSize(2, 2);
  // By name: the allocator may put the new fake where the freed one was.
  const std::string First = Fake(*T)->Name();
  // Taking a backup first is what lets the test show the resize throwing it away.
  T->BackupPixels();
  ASSERT_TRUE(T->Backup);
  T->SetSize(4, 4);
  EXPECT_NE(Fake(*T)->Name(), First);
  EXPECT_FALSE(T->Backup);
  EXPECT_EQ(T->ContentSource, gxsMemory);
  EXPECT_EQ(FakeD3D9().Live("Texture"), 1);
  // These are the exact lines expected from the re-creation: the release, the chosen format and
  // the remaining texture memory.
  EXPECT_TRUE(Logged("テクスチャの再生成に伴い、以前のテクスチャを解放します"));
  EXPECT_TRUE(Logged("使用されるフォーマットは A8R8G8B8 です"));
  EXPECT_TRUE(Logged("残りテクスチャ容量は、約64.00メガです"));
}

struct TFormatCase {
  std::vector<D3DFORMAT> Asked;
  std::vector<D3DFORMAT> Accepted;
  D3DFORMAT Chosen;
};

class GXTextureFormatTest : public GXTextureTest, public ::testing::WithParamInterface<TFormatCase> {};

// The order of Asked decides, not the device's order. With nothing acceptable, or nothing asked,
// the result falls back to X8R8G8B8.
TEST_P(GXTextureFormatTest, TakesTheFirstAcceptedFormatElseTheBackBuffers) {
  const TFormatCase& C = GetParam();
  FakeD3D9().Config.TextureFormats = C.Accepted;
  FakeD3D9().Config.TextureFormats.push_back(D3DFMT_X8R8G8B8);  // the back buffer's, always creatable
  auto T = Make(D3DPOOL_MANAGED, C.Asked);
  // ChooseFormat works before any surface exists, and SetSize must settle on the same format.
  EXPECT_EQ(T->ChooseFormat(), C.Chosen);
  T->SetSize(1, 1);
  EXPECT_EQ(T->Format, C.Chosen);
  // The two 16-bit formats take 2 bytes per pixel; every other chosen format here takes 4.
  EXPECT_EQ(T->BytesPerPixel, C.Chosen == D3DFMT_A1R5G5B5 || C.Chosen == D3DFMT_A4R4G4B4 ? 2u : 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GXTextureFormatTest,
    // The saver's list prefers A8R8G8B8, then A4R4G4B4, then A1R5G5B5, whatever
    // order the device lists them in.
    ::testing::Values(TFormatCase{GXAlphaFormats, {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5}, D3DFMT_A8R8G8B8},
                      TFormatCase{GXAlphaFormats, {D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8}, D3DFMT_A8R8G8B8},
                      TFormatCase{GXAlphaFormats, {D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4}, D3DFMT_A4R4G4B4},
                      TFormatCase{GXAlphaFormats, {D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8},
                                  D3DFMT_A8R8G8B8},
                      TFormatCase{GXAlphaFormats, {D3DFMT_A1R5G5B5}, D3DFMT_A1R5G5B5},
                      TFormatCase{GXAlphaFormats, {}, D3DFMT_X8R8G8B8}, TFormatCase{{}, {D3DFMT_A8R8G8B8}, D3DFMT_X8R8G8B8}));

struct TPixelCase {
  const char* What;
  uint32_t Before;
  uint32_t After;
};

class GXTexturePixelTest : public GXTextureTest, public ::testing::WithParamInterface<TPixelCase> {};

// Each case runs on the middle pixel of a 3 x 1 A8R8G8B8 texture; the
// neighbours must stay as they were.
TEST_P(GXTexturePixelTest, ChangesOnlyTheRectangle) {
  // Rectangles exclude their right and bottom edges, so {1, 0, 2, 1} covers only X = 1.
  const TPixelCase& C = GetParam();
  auto T = Make();
  T->SetSize(3, 1);
  // Seeds the fake's pixels directly so no texture code touches the neighbours beforehand.
  for (UINT X = 0; X < 3; ++X) Fake(*T)->SetPixel(0, X, 0, C.Before);
  const std::string What = C.What;
  const TGXRect Middle{1, 0, 2, 1};
  // Passing true keeps the pixel's own alpha and takes only the colour, so 0x60FFFFFF becomes
  // 0x6000FF00.
  if (What == "fill") T->FillRect(Middle, 0xFF00FF00, false);
  if (What == "fill keeping alpha") T->FillRect(Middle, 0xFF00FF00, true);
  if (What == "key") T->SetColorKey(Middle, 0xFF00FF00);
  // Each key pass clears alpha where the RGB matches and makes every other pixel opaque.
  // 0x8000FF00 goes to 0x0000FF00 on the first key, then back to 0xFF00FF00 on the second.
  if (What == "two keys") {
    T->SetColorKey(Middle, 0x00FF00);
    T->SetColorKey(Middle, 0x0000FF);
  }
  EXPECT_EQ(Fake(*T)->Pixel(0, 1, 0), C.After);
  EXPECT_EQ(Fake(*T)->Pixel(0, 0, 0), C.Before);
  EXPECT_EQ(Fake(*T)->Pixel(0, 2, 0), C.Before);
}

// The key's own alpha is ignored: 0xFF00FF00 as a key still matches 0x7F00FF00.
INSTANTIATE_TEST_SUITE_P(Cases, GXTexturePixelTest,
                         ::testing::Values(TPixelCase{"fill", 0x60FFFFFF, 0xFF00FF00},
                                           TPixelCase{"fill keeping alpha", 0x60FFFFFF, 0x6000FF00},
                                           TPixelCase{"key", 0xFF00FF00, 0x0000FF00},
                                           TPixelCase{"key", 0x7F00FF00, 0x0000FF00},
                                           TPixelCase{"key", 0x00000000, 0xFF000000},
                                           // matched only the first key: opaque again after the second
                                           TPixelCase{"two keys", 0x8000FF00, 0xFF00FF00},
                                           TPixelCase{"two keys", 0x800000FF, 0x000000FF}));

// The callback's return value is written back to the pixel; the rectangle {1, 1, 3, 3} visits X
// and Y 1 to 2 only, rows outermost.
TEST_F(GXTextureTest, ProcessPixelsVisitsRowByRowWithLevelCoordinates) {
  auto T = Make();
  T->SetSize(4, 3);
  std::vector<std::string> Visits;
  T->ProcessPixels(
      {1, 1, 3, 3},
      [](TGXTexture*, uint32_t Pixel, int32_t X, int32_t Y, void* Data) -> uint32_t {
        static_cast<std::vector<std::string>*>(Data)->push_back(std::to_string(X) + "," + std::to_string(Y));
        return Pixel + uint32_t(X * 16 + Y);
      },
      &Visits);
  EXPECT_EQ(Visits, (Lines{"1,1", "2,1", "1,2", "2,2"}));
  // 2 * 16 + 1 = 33 marks the visit at X = 2, Y = 1.
  EXPECT_EQ(Fake(*T)->Pixel(0, 2, 1), 0u + 2 * 16 + 1);
  EXPECT_EQ(Fake(*T)->Pixel(0, 0, 0), 0u);
  EXPECT_EQ(Fake(*T)->Pixel(0, 3, 2), 0u);
}

// Paired by index: a lock without READONLY turns file or archive content into memory content. A
// read-only lock leaves file content alone, and gxsNone stays gxsNone even after a writing lock.
TEST_F(GXTextureTest, AWritingLockMakesLoadedContentMemoryContent) {
  const std::pair<TGXTextureSource, DWORD> Locks[] = {
      {gxsFile, D3DLOCK_READONLY}, {gxsFile, 0}, {gxsArchive, 0}, {gxsNone, 0}, {gxsMemory, D3DLOCK_READONLY}};
  const TGXTextureSource After[] = {gxsFile, gxsMemory, gxsMemory, gxsNone, gxsMemory};
  auto T = Make();
  T->SetSize(2, 2);
  for (size_t i = 0; i < std::size(Locks); ++i) {
    // The source is set by hand each round to stand for loaded content.
    T->ContentSource = Locks[i].first;
    D3DLOCKED_RECT L{};
    EXPECT_TRUE(T->LockRect(0, {0, 0, 2, 2}, Locks[i].second, L));
    T->UnlockRect();
    EXPECT_EQ(T->ContentSource, After[i]) << i;
  }
}

TEST_F(GXTextureTest, ALockWithoutSurfaceIsReportedAndLeavesTheOutputAlone) {
  auto T = Make();
  // Seeding Pitch 7 and pBits 9 shows that a failed lock writes nothing into the output.
  D3DLOCKED_RECT L{7, reinterpret_cast<void*>(uintptr_t(9))};
  EXPECT_FALSE(T->LockRect(0, {0, 0, 1, 1}, 0, L));
  EXPECT_EQ(L.Pitch, 7);
  EXPECT_EQ(L.pBits, reinterpret_cast<void*>(uintptr_t(9)));
  T->UnlockRect();
  T->FillRect({0, 0, 1, 1}, 0, false);
  // Exactly two copies of the error line are expected over the three calls.
  const Lines Log = LogLines();
  EXPECT_EQ(std::count(Log.begin(), Log.end(),
                       "テクスチャが確保されていません。LockRectの前にSetSizeするか、BMPを読み込んでください"
                       "(Error Code = UNKNOWN ERROR ... $00000001)"),
            2);
}

// A good fill first gives the pixels a known value to compare against once the locks fail.
TEST_F(GXTextureTest, AFailedLockTouchesNoPixel) {
  auto T = Make();
  T->SetSize(2, 2);
  T->FillRect({0, 0, 2, 2}, 0x11223344, false);
  // Clearing the record means UnlockRect calls are counted only from the failed locks onward.
  FakeD3D9().ClearCalls();
  FakeD3D9().FailCall("LockRect", D3DERR_INVALIDCALL);
  T->FillRect({0, 0, 2, 2}, 0xFFFFFFFF, false);
  // The failure is armed again before the key. That key's RGB, 0x223344, matches every pixel, so a
  // lock that went through would have cleared their alpha.
  FakeD3D9().FailCall("LockRect", D3DERR_INVALIDCALL);
  T->SetColorKey({0, 0, 2, 2}, 0x223344);
  for (UINT Y = 0; Y < 2; ++Y)
    for (UINT X = 0; X < 2; ++X) EXPECT_EQ(Fake(*T)->Pixel(0, X, Y), 0x11223344u);
  EXPECT_TRUE(Logged("LockRectに失敗しました(Error Code = D3DERR_INVALIDCALL )"));
  EXPECT_EQ(FakeD3D9().CallsOf({"UnlockRect"}), Lines{});
}

TEST_F(GXTextureTest, ATooLargeSizeIsLoggedAndTheDeviceRefusesIt) {
  auto T = Make();
  // 5000 is over the limit the log names; the size is still passed on, and the device's refusal
  // leaves no texture.
  T->SetSize(5000, 16);
  EXPECT_FALSE(T->D3DTexture);
  EXPECT_TRUE(Logged("要求されたテクスチャのサイズは大きすぎます。4096 x 4096 以内にして下さい"));
  EXPECT_TRUE(Logged("テクスチャの生成に失敗しました(Error Code = D3DERR_INVALIDCALL )"));
}

TEST_F(GXTextureTest, DestroyReportsAReferenceStillHeldElsewhere) {
  auto T = Make();
  T->SetSize(2, 2);
  IDirect3DTexture9* Texture = T->D3DTexture.Get();
  // Binding the texture to a stage holds a second reference, so releasing it on destruction
  // reports a failure.
  GX->Device->SetTexture(0, Texture);
  // The log is captured from here on, so only the destruction's lines appear, in this order.
  StartLog();
  T.reset();
  EXPECT_EQ(LogLines(), (Lines{"テクスチャオブジェクトを解放します",
                               "テクスチャの解放に失敗しました(Error Code = UNKNOWN ERROR ... $00000001)",
                               "GXQuoxaリソース(TGXTexture) : ID 0(t) を登録解除します"}));
  // Drops the stage's reference the test added.
  GX->Device->SetTexture(0, nullptr);
}

// A log that cannot be written while a texture is freed ends the program as the
// log's failures end it elsewhere: the error reported, exit status 1, no abort.
TEST_F(GXTextureTest, ALogFailureWhileATextureIsFreedEndsWithCodeOne) {
  // This runs in a child process. The fprintf and exit(7) are reached only if freeing the texture
  // did not end the process, and that would fail the code-1 expectation.
  EXPECT_EXIT(
      {
        auto T = Make();
        T->SetSize(2, 2);
        BlockLog();
        T.reset();
        std::fprintf(stderr, "still running\n");
        std::exit(7);
      },
      ::testing::ExitedWithCode(1), "入出力.*GXQuoxa_DebugLog\\.txt");
  // The parent process unblocks the log again after the child has ended.
  UnblockLog();
}

}  // namespace
