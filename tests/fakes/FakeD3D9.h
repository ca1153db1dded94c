// The recording fake of Direct3D 9 for headless tests of the graphics engine and
// the scene library. One control object (FakeD3D9()) holds what the fake answers
// (caps, accepted formats, desktop mode), which call to fail, the ordered record of
// every call made on a fake object, and the number of live fake objects.
//
// Records read "Object.Method(args)": the object is "Direct3D#n", "Device#n",
// "Texture#n", "Surface#n", "VertexBuffer#n" or "IndexBuffer#n" (numbered per
// kind from 1 after Reset), args are
// decimal integers, floats as %g, fake objects by their name, null pointers as
// "null" and pointed-at records (matrices, viewports, materials, rectangles) in
// brackets. FakeCall() builds the same text from typed values, so a test can write
// its expected sequence with the API's own constants.
//
// Reference counts behave as Direct3D's do where tests depend on them: a device
// holds its Direct3D object, every texture, buffer and handed-out surface holds
// its device, and what SetTexture, SetStreamSource and SetIndices bind is held by
// the device until unbound.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/fakes/FailingD3D9.h"

// One recorded call.
struct TFakeCall {
  std::string Object;          // "Device#1"
  std::string Method;          // "SetRenderState"
  std::string Args;            // "7, 1"
  std::vector<uint8_t> Data;   // bytes the call pointed at (DrawPrimitiveUP's vertices)
  int64_t Result = 0;          // HRESULT, or the count AddRef / Release returned
  std::string Text() const { return Method + "(" + Args + ")"; }
  std::string FullText() const { return Object + "." + Text(); }
};

// What the fake answers; Reset() restores these defaults.
struct TFakeConfig {
  bool HalAvailable = true;           // GetDeviceCaps(HAL) succeeds
  D3DCAPS9 HalCaps{};                 // DevCaps has HWTRANSFORMANDLIGHT; textures up to 4096
  D3DCAPS9 RefCaps{};                 // as HalCaps
  std::vector<D3DFORMAT> DepthFormats{D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D32};
  std::vector<D3DFORMAT> TextureFormats{D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4,
                                        D3DFMT_A1R5G5B5, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
  D3DDISPLAYMODE DesktopMode{1024, 768, 60, D3DFMT_X8R8G8B8};
  D3DADAPTER_IDENTIFIER9 Identifier{};  // "fake_d3d9.dll", "Fake Direct3D 9 adapter", ids 1..4
  UINT AvailableTextureMem = 64u << 20;
  // Bytes added to every texture row, so that code which takes the pitch for the
  // row length shows it; fresh texture memory is 0xCD bytes.
  INT PitchPadding = 16;
  HRESULT CooperativeLevel = D3D_OK;
};

// A fake object's reference count and name; counts itself among the live objects.
class TFakeObject {
public:
  // Kind names the object ("Texture"); InitialRefs is 0 for a device's own surfaces.
  explicit TFakeObject(const char* Kind, ULONG InitialRefs = 1);
  virtual ~TFakeObject();
  TFakeObject(const TFakeObject&) = delete;
  TFakeObject& operator=(const TFakeObject&) = delete;

  const std::string& Name() const { return FName; }
  const std::string& Kind() const { return FKind; }
  ULONG RefCount() const { return FRefs; }
  // References taken by other fake objects; not recorded as calls.
  ULONG IncRef();
  ULONG DecRef();

protected:
  // Makes the interface pointer known, so that records show it by name.
  void Expose(const void* Interface);
  // AddRef / Release as the interface's callers see them: recorded.
  ULONG ComAddRef();
  ULONG ComRelease();
  // Runs when the count reaches 0; the default deletes the object.
  virtual void LastReleased() { delete this; }
  // Runs when the count rises from 0 (a device's surface handed out again).
  virtual void FirstReferenced() {}

private:
  std::string FKind;
  std::string FName;
  ULONG FRefs = 1;
  const void* FInterface = nullptr;
};

class TFakeDevice;

class TFakeDirect3D9 final : public TFailingDirect3D9, public TFakeObject {
public:
  TFakeDirect3D9();
  ULONG STDMETHODCALLTYPE AddRef() override { return ComAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ComRelease(); }
  UINT STDMETHODCALLTYPE GetAdapterCount() override;
  HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* Identifier) override;
  HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* Mode) override;
  HRESULT STDMETHODCALLTYPE CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                              D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
  HRESULT STDMETHODCALLTYPE CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                   D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override;
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* Caps) override;
  HRESULT STDMETHODCALLTYPE CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND FocusWindow, DWORD BehaviorFlags,
                                         D3DPRESENT_PARAMETERS* Params, IDirect3DDevice9** Device) override;
};

// A surface: a back buffer or the depth-stencil surface of a device (owned by the
// device; its count only counts handed-out references, which hold the device).
class TFakeSurface final : public TFailingSurface9, public TFakeObject {
public:
  TFakeSurface(TFakeDevice* Container, const D3DSURFACE_DESC& Desc);
  ULONG STDMETHODCALLTYPE AddRef() override { return ComAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ComRelease(); }
  HRESULT STDMETHODCALLTYPE GetDesc(D3DSURFACE_DESC* Desc) override;
  // Called by the device when it hands the surface out (count 0 to 1 holds the device).
  const D3DSURFACE_DESC& Desc() const { return FDesc; }

protected:
  void LastReleased() override;
  void FirstReferenced() override;

private:
  TFakeDevice* FContainer;
  D3DSURFACE_DESC FDesc;
};

// A texture with real memory for each level, so tests can read and write pixels.
class TFakeTexture final : public TFailingTexture9, public TFakeObject {
public:
  TFakeTexture(TFakeDevice* Device, UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool);
  ~TFakeTexture() override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ComAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ComRelease(); }
  DWORD STDMETHODCALLTYPE GetLevelCount() override;
  HRESULT STDMETHODCALLTYPE GetLevelDesc(UINT Level, D3DSURFACE_DESC* Desc) override;
  HRESULT STDMETHODCALLTYPE LockRect(UINT Level, D3DLOCKED_RECT* Locked, const RECT* Rect, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE UnlockRect(UINT Level) override;

  struct TLevel {
    UINT Width, Height;
    INT Pitch;
    std::vector<uint8_t> Bytes;
    bool Locked = false;
  };
  std::vector<TLevel>& Levels() { return FLevels; }
  // The pixel at (X, Y) of a level, read little-endian over the format's bytes.
  uint32_t Pixel(UINT Level, UINT X, UINT Y) const;
  void SetPixel(UINT Level, UINT X, UINT Y, uint32_t Value);
  D3DFORMAT Format() const { return FFormat; }
  D3DPOOL Pool() const { return FPool; }
  UINT BytesPerPixel() const { return FBytesPerPixel; }

private:
  TFakeDevice* FDevice;
  DWORD FUsage;
  D3DFORMAT FFormat;
  D3DPOOL FPool;
  UINT FBytesPerPixel;
  std::vector<TLevel> FLevels;
};

// A vertex or index buffer with real memory.
template <class TFailing, class TDesc>
class TFakeBuffer final : public TFailing, public TFakeObject {
public:
  TFakeBuffer(const char* Kind, TFakeDevice* Device, const TDesc& Desc);
  ~TFakeBuffer() override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ComAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ComRelease(); }
  HRESULT STDMETHODCALLTYPE Lock(UINT Offset, UINT Size, void** Data, DWORD Flags) override;
  HRESULT STDMETHODCALLTYPE Unlock() override;
  HRESULT STDMETHODCALLTYPE GetDesc(TDesc* Desc) override;
  std::vector<uint8_t>& Bytes() { return FBytes; }

private:
  TFakeDevice* FDevice;
  TDesc FDesc;
  std::vector<uint8_t> FBytes;
  bool FLocked = false;
};
using TFakeVertexBuffer = TFakeBuffer<TFailingVertexBuffer9, D3DVERTEXBUFFER_DESC>;
using TFakeIndexBuffer = TFakeBuffer<TFailingIndexBuffer9, D3DINDEXBUFFER_DESC>;

// The device: records every call; keeps the states it was given so that the Get
// methods answer what was set (Direct3D's defaults before that).
class TFakeDevice final : public TFailingDevice9, public TFakeObject {
public:
  TFakeDevice(TFakeDirect3D9* Direct3D, D3DDEVTYPE DeviceType, const D3DPRESENT_PARAMETERS& Params);
  ~TFakeDevice() override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ComAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ComRelease(); }

  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
  UINT STDMETHODCALLTYPE GetAvailableTextureMem() override;
  HRESULT STDMETHODCALLTYPE GetDeviceCaps(D3DCAPS9* Caps) override;
  HRESULT STDMETHODCALLTYPE GetBackBuffer(UINT SwapChain, UINT Index, D3DBACKBUFFER_TYPE Type,
                                          IDirect3DSurface9** Surface) override;
  HRESULT STDMETHODCALLTYPE GetDepthStencilSurface(IDirect3DSurface9** Surface) override;
  HRESULT STDMETHODCALLTYPE CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                          D3DPOOL Pool, IDirect3DTexture9** Texture, HANDLE* SharedHandle) override;
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                               IDirect3DVertexBuffer9** Buffer, HANDLE* SharedHandle) override;
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                              IDirect3DIndexBuffer9** Buffer, HANDLE* SharedHandle) override;
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT Stream, IDirect3DVertexBuffer9* Buffer, UINT Offset,
                                            UINT Stride) override;
  HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer9* Buffer) override;
  HRESULT STDMETHODCALLTYPE BeginScene() override;
  HRESULT STDMETHODCALLTYPE EndScene() override;
  HRESULT STDMETHODCALLTYPE Present(const RECT* Source, const RECT* Dest, HWND Window, const RGNDATA* Dirty) override;
  HRESULT STDMETHODCALLTYPE Clear(DWORD Count, const D3DRECT* Rects, DWORD Flags, D3DCOLOR Color, float Z,
                                  DWORD Stencil) override;
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* Matrix) override;
  HRESULT STDMETHODCALLTYPE GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* Matrix) override;
  HRESULT STDMETHODCALLTYPE SetViewport(const D3DVIEWPORT9* Viewport) override;
  HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT9* Viewport) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL9* Material) override;
  HRESULT STDMETHODCALLTYPE GetMaterial(D3DMATERIAL9* Material) override;
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
  HRESULT STDMETHODCALLTYPE GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) override;
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD Stage, IDirect3DBaseTexture9* Texture) override;
  HRESULT STDMETHODCALLTYPE GetTexture(DWORD Stage, IDirect3DBaseTexture9** Texture) override;
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
  HRESULT STDMETHODCALLTYPE GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* Value) override;
  HRESULT STDMETHODCALLTYPE SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
  HRESULT STDMETHODCALLTYPE GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* Value) override;
  HRESULT STDMETHODCALLTYPE SetFVF(DWORD FVF) override;
  HRESULT STDMETHODCALLTYPE GetFVF(DWORD* FVF) override;
  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE Type, UINT Start, UINT Count) override;
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE Type, INT BaseVertex, UINT MinIndex, UINT Vertices,
                                                 UINT StartIndex, UINT Count) override;
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE Type, UINT Count, const void* Vertices,
                                            UINT Stride) override;

  // State as the device holds it now.
  DWORD RenderState(D3DRENDERSTATETYPE State) const;
  DWORD TextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type) const;
  DWORD SamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type) const;
  IDirect3DBaseTexture9* BoundTexture(DWORD Stage) const;
  DWORD FVF() const { return FFVF; }
  D3DDEVTYPE DeviceType() const { return FDeviceType; }
  const D3DPRESENT_PARAMETERS& PresentParameters() const { return FParams; }
  const std::vector<TFakeSurface*>& BackBuffers() const { return FBackBuffers; }
  TFakeSurface* DepthStencil() const { return FDepthStencil; }
  bool InScene() const { return FInScene; }

private:
  TFakeDirect3D9* FDirect3D;
  D3DDEVTYPE FDeviceType;
  D3DPRESENT_PARAMETERS FParams;
  std::vector<TFakeSurface*> FBackBuffers;
  TFakeSurface* FDepthStencil = nullptr;
  std::map<DWORD, DWORD> FRenderStates;
  std::map<std::pair<DWORD, DWORD>, DWORD> FStageStates;
  std::map<std::pair<DWORD, DWORD>, DWORD> FSamplerStates;
  // What the device holds a reference to: bound textures, stream sources, indices.
  std::map<DWORD, IDirect3DBaseTexture9*> FTextures;
  std::map<UINT, IDirect3DVertexBuffer9*> FStreams;
  IDirect3DIndexBuffer9* FIndices = nullptr;
  std::map<DWORD, D3DMATRIX> FTransforms;
  D3DVIEWPORT9 FViewport{};
  D3DMATERIAL9 FMaterial{};
  DWORD FFVF = 0;
  bool FInScene = false;
};

// The control object shared by all fake objects.
class TFakeD3D9 {
public:
  TFakeD3D9();
  // Default answers, no planned failure, an empty record, names counted from 1 again.
  // Live objects are left alone (their count stays true).
  void Reset();

  TFakeConfig Config;

  // The Nth call from now (0: the next one) of Method ("CreateTexture", "LockRect",
  // "Direct3DCreate9", ...) on any object fails with Result. Several may be planned.
  void FailCall(const std::string& Method, HRESULT Result, int Skip = 0);

  const std::vector<TFakeCall>& Calls() const { return FCalls; }
  // The texts ("Method(args)") of the calls on objects whose name begins with
  // Prefix: "Device" for every device, "Texture#2" for one texture, "" for all.
  std::vector<std::string> CallTexts(const std::string& Prefix = "Device") const;
  // The full texts ("Object.Method(args)") of every call whose method is one of Methods.
  std::vector<std::string> CallsOf(const std::vector<std::string>& Methods) const;
  void ClearCalls() { FCalls.clear(); }

  // Releases of an object whose count was already 0.
  int OverReleases = 0;
  // Live fake objects of a kind ("Direct3D", "Device", "Texture", "Surface",
  // "VertexBuffer", "IndexBuffer"), or all.
  int Live(const std::string& Kind = "") const;
  // SDK versions passed to FakeDirect3DCreate9, in order.
  std::vector<UINT> CreateVersions;

  // Used by the fake objects.
  // Records a call and returns its index; Planned() gives the failure planned for
  // it (0 for none) and Finish() stores the call's result and returns it.
  size_t Begin(const TFakeObject* Object, const std::string& Method, const std::string& Args);
  HRESULT Planned(size_t Call);
  HRESULT Finish(size_t Call, HRESULT Result);
  TFakeCall& CallAt(size_t Call) { return FCalls[Call]; }
  std::string NextName(const std::string& Kind);
  void CountLive(const std::string& Kind, int Delta) { FLive[Kind] += Delta; }
  void NameInterface(const void* Interface, const std::string& Name);
  std::string InterfaceName(const void* Interface) const;  // "" for no fake

private:
  struct TPlan {
    std::string Method;
    HRESULT Result;
    int Skip;
  };
  std::vector<TPlan> FPlans;
  std::vector<TFakeCall> FCalls;
  std::map<std::string, int> FLive;
  std::map<std::string, int> FNamed;
  std::map<const void*, std::string> FInterfaces;
};

TFakeD3D9& FakeD3D9();

// Drop-in for Direct3DCreate9: a new fake Direct3D object (none when a failure of
// "Direct3DCreate9" is planned). Records the SDK version.
IDirect3D9* WINAPI FakeDirect3DCreate9(UINT SDKVersion);

// Formatting of arguments as the records show them.
namespace fake_d3d9 {
std::string Arg(const void* Pointer);  // a fake object's name, "null", or "data"
std::string Arg(float Value);
std::string Arg(double Value);
std::string Arg(const char* Text);
std::string Arg(const std::string& Text);
std::string Arg(const D3DMATRIX& Matrix);
std::string Arg(const D3DVIEWPORT9& Viewport);
std::string Arg(const D3DMATERIAL9& Material);
template <class T, class = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
std::string Arg(T Value) {
  if constexpr (std::is_enum_v<T>)
    return std::to_string(static_cast<int64_t>(Value));
  else if constexpr (std::is_signed_v<T>)
    return std::to_string(static_cast<int64_t>(Value));
  else
    return std::to_string(static_cast<uint64_t>(Value));
}
inline std::string Arg(std::nullptr_t) { return "null"; }
inline std::string Args() { return ""; }
template <class First, class... Rest>
std::string Args(const First& A, const Rest&... R) {
  std::string S = Arg(A);
  if constexpr (sizeof...(R) > 0) S += ", " + Args(R...);
  return S;
}
}  // namespace fake_d3d9

// The record text of Method called with these arguments: FakeCall("SetRenderState",
// D3DRS_ZENABLE, FALSE) is "SetRenderState(7, 0)".
template <class... T>
std::string FakeCall(const std::string& Method, const T&... A) {
  return Method + "(" + fake_d3d9::Args(A...) + ")";
}

// The fake behind an interface pointer, or null when it is not one.
TFakeDevice* AsFakeDevice(IDirect3DDevice9* Device);
TFakeTexture* AsFakeTexture(IDirect3DBaseTexture9* Texture);
