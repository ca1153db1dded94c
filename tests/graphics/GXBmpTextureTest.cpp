// LoadBMPToTexture on a real Direct3D 9 device: a small windowed device on a
// hidden window, a managed A8R8G8B8 texture filled from a BMP and read back, and
// a texture that cannot be locked.
#include "graphics/GXBmpTexture.h"

#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include <memory>

#include "BmpFile.h"
#include "LogFile.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

namespace {

// Deleter for the COM pointers below: it calls Release once, so each TCom owns exactly one
// reference and drops it when reset or destroyed.
struct TRelease {
  void operator()(IUnknown* P) const { P->Release(); }
};
template <typename T>
using TCom = std::unique_ptr<T, TRelease>;

// The fixture builds a hidden window, then the Direct3D object, then a device on that window.
// TearDown undoes them in reverse order, so the device is released before the Direct3D object that
// made it, and the window goes last.
class TBmpTexture : public TFreshLogTest {
protected:
  void SetUp() override {
    TFreshLogTest::SetUp();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "GXBmpTextureTest";
    // The result is not checked: in a later test the class already exists and registering it again
    // fails, but CreateWindowA still finds it.
    RegisterClassA(&wc);
    FWindow = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                            wc.hInstance, nullptr);
    ASSERT_NE(FWindow, nullptr);
    FD3D.reset(Direct3DCreate9(31));
    ASSERT_NE(FD3D, nullptr);
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // With a windowed device, D3DFMT_UNKNOWN takes the desktop's format, so the test runs whatever
    // the display mode is.
    pp.BackBufferFormat = D3DFMT_UNKNOWN;
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 16;
    pp.hDeviceWindow = FWindow;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(FD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, FWindow, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &pp, &device),
              D3D_OK);
    FDevice.reset(device);
  }
  void TearDown() override {
    FDevice.reset();
    FD3D.reset();
    if (FWindow) DestroyWindow(FWindow);
    TFreshLogTest::TearDown();
  }

  // EXPECT rather than ASSERT, because a fatal assertion cannot return a value. A failed creation
  // yields an empty TCom, and each caller checks for that.
  TCom<IDirect3DTexture9> MakeTexture(UINT Width, UINT Height, D3DPOOL Pool) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(FDevice->CreateTexture(Width, Height, 1, 0, D3DFMT_A8R8G8B8, Pool, &texture, nullptr), D3D_OK);
    return TCom<IDirect3DTexture9>(texture);
  }

  HWND FWindow = nullptr;
  TCom<IDirect3D9> FD3D;
  TCom<IDirect3DDevice9> FDevice;
};

// Sentinel written into every texel first, so the checks can tell texels the load wrote from
// texels it left alone.
constexpr uint32_t kBefore = 0x5A5A5A5A;

TEST_F(TBmpTexture, FillsLevelZeroOfAManagedTexture) {
  TCom<IDirect3DTexture9> texture = MakeTexture(4, 4, D3DPOOL_MANAGED);
  ASSERT_NE(texture, nullptr);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Rows are reached through Pitch, which may be larger than 4 texels times 4 bytes.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = kBefore;
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

  TMemoryStream stream;
  Fill(stream, Picture3x2().Bytes());
  LoadBMPToTexture(texture.get(), stream);

  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  for (int y = 0; y < 4; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < 4; ++x) {
      // The 3 x 2 picture lands in the top-left corner. For example, (y=1, x=2) must match
      // Expected3x2, while (y=1, x=3) and all of row 2 keep the sentinel.
      const uint32_t expected = y < 2 && x < 3 ? Expected3x2(y, x) : kBefore;
      EXPECT_EQ(row[x], expected) << y << "," << x;
    }
  }
  EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_FALSE(LogExists());
}

TEST_F(TBmpTexture, TextureThatCannotBeLockedIsReportedAndLeftAlone) {
  // A default-pool texture without the dynamic usage cannot be locked.
  TCom<IDirect3DTexture9> texture = MakeTexture(4, 4, D3DPOOL_DEFAULT);
  ASSERT_NE(texture, nullptr);
  TMemoryStream stream;
  Fill(stream, Picture3x2().Bytes());
  LoadBMPToTexture(texture.get(), stream);
  EXPECT_EQ(LogText(),
            "#00001 | LoadBMP中にサーフェスがロックできませんでした(Error Code = D3DERR_INVALIDCALL )\r\n");
  EXPECT_EQ(stream.GetPosition(), 0);  // the picture was not read
}

// A directory in place of the log file makes the logging of the non-BMP rejection fail with
// EInOutError. Locking level 0 again afterwards only succeeds if the load unlocked the level on
// its way out.
TEST_F(TBmpTexture, LevelIsUnlockedWhenTheLogItselfFails) {
  TCom<IDirect3DTexture9> texture = MakeTexture(4, 4, D3DPOOL_MANAGED);
  ASSERT_NE(texture, nullptr);
  // A folder where the log should be, and a picture whose refusal must be logged.
  const std::string path = DebugLogPath();
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  TMemoryStream stream;
  Fill(stream, {'N', 'O', 'T', 'B', 'M', 'P'});
  EXPECT_THROW(LoadBMPToTexture(texture.get(), stream), EInOutError);
  // The directory is removed before the lock checks, so the log path is free again for the rest of
  // the test.
  ASSERT_TRUE(RemoveDirectoryA(path.c_str()));
  D3DLOCKED_RECT locked;
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
}

}  // namespace
