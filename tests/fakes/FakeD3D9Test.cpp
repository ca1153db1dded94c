// The fake's reference model and records, which the engine's and the scene's
// tests rely on: counts as Direct3D gives them, planned failures, record texts.
#include "tests/fakes/FakeD3D9.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FakeD3D9Test : public ::testing::Test {
protected:
  // Running before each test is what lets the first test expect CreateVersions to hold exactly
  // {31}, with nothing left from an earlier test.
  void SetUp() override { FakeD3D9().Reset(); }
  // Live() with no kind must be zero, so every test releases each reference it took, in an order
  // the reference counts allow.
  void TearDown() override { EXPECT_EQ(FakeD3D9().Live(), 0); }

  // AutoDepth decides whether a D16 depth surface comes with the device, which
  // GetDepthStencilSurface later either returns or reports as D3DERR_NOTFOUND.
  IDirect3DDevice9* MakeDevice(IDirect3D9* D3D, BOOL AutoDepth) {
    D3DPRESENT_PARAMETERS P{};
    P.Windowed = TRUE;
    P.SwapEffect = D3DSWAPEFFECT_DISCARD;
    P.BackBufferWidth = 64;
    P.BackBufferHeight = 32;
    P.EnableAutoDepthStencil = AutoDepth;
    P.AutoDepthStencilFormat = AutoDepth ? D3DFMT_D16 : D3DFMT_UNKNOWN;
    IDirect3DDevice9* Device = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_EQ(D3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &P, &Device), D3D_OK);
    // CreateDevice writes the filled-in parameters back into P, as Direct3D does.
    EXPECT_EQ(P.BackBufferCount, 1u);                 // 0 asked, 1 given
    EXPECT_EQ(P.BackBufferFormat, D3DFMT_X8R8G8B8);   // the desktop's
    return Device;
  }
};

// Traced counts: the device starts at 1 and the back buffer, the depth surface and the texture
// each add one, so its first Release returns 3. The texture is at 2 while bound, so its Release
// returns 1.
TEST_F(FakeD3D9Test, ResourcesHoldTheirDeviceAndTheDeviceItsDirect3D) {
  IDirect3D9* D3D = FakeDirect3DCreate9(31);
  IDirect3DDevice9* Device = MakeDevice(D3D, TRUE);
  IDirect3DSurface9* Back = nullptr;
  IDirect3DSurface9* Depth = nullptr;
  ASSERT_EQ(Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &Back), D3D_OK);
  ASSERT_EQ(Device->GetDepthStencilSurface(&Depth), D3D_OK);
  IDirect3DTexture9* Texture = nullptr;
  ASSERT_EQ(Device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &Texture, nullptr), D3D_OK);
  Device->SetTexture(0, Texture);

  EXPECT_EQ(Texture->Release(), 1u);  // still bound
  EXPECT_EQ(Device->Release(), 3u);   // the two surfaces and the texture hold it
  // Unbinding drops the texture's last reference, and the texture then drops its hold on the
  // device, which leaves the device at 2.
  Device->SetTexture(0, nullptr);     // the texture goes, and with it one reference
  EXPECT_EQ(FakeD3D9().Live("Texture"), 0);
  EXPECT_EQ(Depth->Release(), 0u);
  // The device is freed in turn and lets go of the Direct3D object, so D3D's own Release returns
  // 0.
  EXPECT_EQ(Back->Release(), 0u);     // the device goes with its last holder
  EXPECT_EQ(FakeD3D9().Live("Device"), 0);
  EXPECT_EQ(D3D->Release(), 0u);
  // OverReleases counts Release calls made on objects that had already reached zero.
  EXPECT_EQ(FakeD3D9().OverReleases, 0);
  EXPECT_EQ(FakeD3D9().CreateVersions, std::vector<UINT>{31});
}

TEST_F(FakeD3D9Test, BoundBuffersAreHeldByTheDeviceAndRecordedByName) {
  IDirect3D9* D3D = FakeDirect3DCreate9(31);
  IDirect3DDevice9* Device = MakeDevice(D3D, FALSE);
  IDirect3DVertexBuffer9* Vertices = nullptr;
  IDirect3DIndexBuffer9* Indices = nullptr;
  // 96 bytes hold 8 vertices of 12 bytes each (three floats for D3DFVF_XYZ), which matches stride
  // 12 and NumVertices 8 below. The 12 index bytes are six 16-bit indices, enough for 2 triangles.
  ASSERT_EQ(Device->CreateVertexBuffer(96, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &Vertices, nullptr), D3D_OK);
  ASSERT_EQ(Device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &Indices, nullptr), D3D_OK);
  void* Data = nullptr;
  ASSERT_EQ(Vertices->Lock(0, 0, &Data, 0), D3D_OK);
  std::memset(Data, 0, 96);
  Vertices->Unlock();
  // Without this, the creation and lock calls above would also appear in CallTexts.
  FakeD3D9().ClearCalls();
  Device->SetStreamSource(0, Vertices, 0, 12);
  Device->SetIndices(Indices);
  Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2);
  // Objects are named by kind with a number per kind, which is why both buffers are #1.
  EXPECT_EQ(FakeD3D9().CallTexts(),
            (std::vector<std::string>{"SetStreamSource(0, VertexBuffer#1, 0, 12)", "SetIndices(IndexBuffer#1)",
                                      FakeCall("DrawIndexedPrimitive", D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2)}));
  // Each Release returns 1 because the device still holds the bound buffer.
  EXPECT_EQ(Vertices->Release(), 1u);
  EXPECT_EQ(Indices->Release(), 1u);
  Device->SetStreamSource(0, nullptr, 0, 0);
  Device->SetIndices(nullptr);
  EXPECT_EQ(FakeD3D9().Live("VertexBuffer") + FakeD3D9().Live("IndexBuffer"), 0);
  EXPECT_EQ(Device->Release(), 0u);
  EXPECT_EQ(D3D->Release(), 0u);
}

TEST_F(FakeD3D9Test, PlannedFailuresHitTheChosenCallOnly) {
  // The last argument picks which LockRect fails, counting from zero: the lock at the first
  // LockRect succeeds, the second fails, and the third succeeds again.
  FakeD3D9().FailCall("LockRect", D3DERR_WASSTILLDRAWING, 1);
  IDirect3D9* D3D = FakeDirect3DCreate9(31);
  IDirect3DDevice9* Device = MakeDevice(D3D, FALSE);
  // A non-null value proves that the failing call writes nullptr.
  IDirect3DSurface9* Depth = reinterpret_cast<IDirect3DSurface9*>(1);
  EXPECT_EQ(Device->GetDepthStencilSurface(&Depth), D3DERR_NOTFOUND);
  EXPECT_EQ(Depth, nullptr);
  IDirect3DTexture9* Texture = nullptr;
  ASSERT_EQ(Device->CreateTexture(3, 2, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &Texture, nullptr), D3D_OK);
  D3DLOCKED_RECT L{};
  EXPECT_EQ(Texture->LockRect(0, &L, nullptr, 0), D3D_OK);
  EXPECT_EQ(Texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(Texture->LockRect(0, &L, nullptr, 0), D3DERR_WASSTILLDRAWING);
  EXPECT_EQ(Texture->LockRect(0, &L, nullptr, 0), D3D_OK);
  EXPECT_EQ(Texture->LockRect(0, &L, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  // Three A4R4G4B4 pixels take 6 bytes, plus 2, for 8 bytes in all, plus the configured padding.
  EXPECT_EQ(L.Pitch, 3 * 2 + 2 + FakeD3D9().Config.PitchPadding);
  Texture->UnlockRect(0);
  EXPECT_EQ(Texture->Release(), 0u);
  EXPECT_EQ(Device->Release(), 0u);
  EXPECT_EQ(D3D->Release(), 0u);
}

// FakeCall formats the arguments the same way the fake records them, so expectations need not
// spell out the text.
TEST_F(FakeD3D9Test, RecordsReadAsFakeCallWritesThem) {
  IDirect3D9* D3D = FakeDirect3DCreate9(31);
  IDirect3DDevice9* Device = MakeDevice(D3D, FALSE);
  IDirect3DTexture9* Texture = nullptr;
  Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &Texture, nullptr);
  FakeD3D9().ClearCalls();
  const float Vertices[4 * 8] = {1.5f};
  DWORD Filter = 0;
  Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // The get is recorded too, and it answers D3DTEXF_POINT, Direct3D's default for the
  // magnification filter.
  Device->GetSamplerState(0, D3DSAMP_MAGFILTER, &Filter);
  Device->SetTexture(0, Texture);
  Device->SetFVF(0x1C4);
  // Pointer data is recorded as "data". A strip of 2 triangles needs 4 vertices, so with a stride
  // of 32 the record copies 128 bytes.
  Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Vertices, 32);
  Device->SetTexture(0, nullptr);
  EXPECT_EQ(Filter, DWORD(D3DTEXF_POINT));
  EXPECT_EQ(FakeD3D9().CallTexts(),
            (std::vector<std::string>{FakeCall("SetRenderState", D3DRS_ALPHABLENDENABLE, TRUE),
                                      FakeCall("GetSamplerState", 0, D3DSAMP_MAGFILTER),
                                      FakeCall("SetTexture", 0, Texture), FakeCall("SetFVF", 0x1C4),
                                      FakeCall("DrawPrimitiveUP", D3DPT_TRIANGLESTRIP, 2, "data", 32),
                                      FakeCall("SetTexture", 0, nullptr)}));
  EXPECT_EQ(FakeD3D9().CallTexts()[2], "SetTexture(0, Texture#1)");
  // 4 vertices times 32 bytes gives 128.
  EXPECT_EQ(FakeD3D9().Calls()[4].Data.size(), 4u * 32);
  Texture->Release();
  Device->Release();
  D3D->Release();
}

}  // namespace
