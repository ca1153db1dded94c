// The recording fake of Direct3D 9 (see FakeD3D9.h).
#include "tests/fakes/FakeD3D9.h"

#include <cstdio>
#include <cstring>

namespace {

using fake_d3d9::Args;

// Records the call and returns its planned failure, if any, at once.
#define FAKE_ENTER(method, ...)                                                   \
  const size_t call_ = FakeD3D9().Begin(this, method, Args(__VA_ARGS__));        \
  if (HRESULT planned_ = FakeD3D9().Planned(call_)) return planned_
// Stores the result on the call that FAKE_ENTER recorded and returns it. It uses the call_ index
// declared by FAKE_ENTER in the same scope, so any method that uses FAKE_DONE must begin with
// FAKE_ENTER.
#define FAKE_DONE(result) return FakeD3D9().Finish(call_, result)

// Bytes per pixel, used for texture pitch, lock offsets and pixel access. Any format not listed
// counts as 4 bytes. For example, D3DFMT_R5G6B5 gives 2 and D3DFMT_A8R8G8B8 falls to the default
// of 4.
UINT FormatBytes(D3DFORMAT Format) {
  switch (Format) {
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R3G3B2: case D3DFMT_A8: case D3DFMT_P8: case D3DFMT_L8: case D3DFMT_A4L4: return 1;
    case D3DFMT_R5G6B5: case D3DFMT_X1R5G5B5: case D3DFMT_A1R5G5B5: case D3DFMT_A4R4G4B4:
    case D3DFMT_A8R3G3B2: case D3DFMT_X4R4G4B4: case D3DFMT_A8P8: case D3DFMT_A8L8: case D3DFMT_V8U8:
    case D3DFMT_L6V5U5: case D3DFMT_D16_LOCKABLE: case D3DFMT_D16: case D3DFMT_D15S1: return 2;
    default: return 4;
  }
}

// The value stored under Key, or Default when none was stored.
template <class Map>
typename Map::mapped_type ValueOr(const Map& M, const typename Map::key_type& Key, typename Map::mapped_type Default) {
  // Uses find rather than operator[], so looking up a missing key never inserts it, and const maps
  // can be read.
  auto It = M.find(Key);
  return It == M.end() ? Default : It->second;
}

// N & (N - 1) clears the lowest set bit, so the result is zero only when a single bit is set: 8 &
// 7 = 0 is true, while 6 & 5 = 4 is false. Zero is excluded explicitly because 0 & (0 - 1) is also
// 0.
bool IsPowerOfTwo(UINT N) { return N != 0 && (N & (N - 1)) == 0; }

// Prints the handle as its integer value, so call texts can be compared with an expected window.
std::string Hwnd(HWND Window) { return std::to_string(reinterpret_cast<uintptr_t>(Window)); }

// A null rectangle is recorded as "null", which keeps "whole surface" apart from an explicit
// rectangle in the call text.
std::string Rect(const RECT* R) {
  if (!R) return "null";
  return "[" + Args(R->left, R->top, R->right, R->bottom) + "]";
}

// Records the present parameters in a fixed order inside brackets; a null pointer is recorded as
// "null".
std::string Params(const D3DPRESENT_PARAMETERS* P) {
  if (!P) return "null";
  return "[" + Args(P->BackBufferWidth, P->BackBufferHeight, P->BackBufferFormat, P->BackBufferCount,
                    P->MultiSampleType, P->SwapEffect, Hwnd(P->hDeviceWindow), P->Windowed,
                    P->EnableAutoDepthStencil, P->AutoDepthStencilFormat, P->Flags,
                    P->FullScreen_RefreshRateInHz, P->PresentationInterval) +
         "]";
}

// All other caps fields are zero. In particular TextureCaps has neither POW2 nor SQUAREONLY, so by
// default CreateTexture accepts any size from 1 to 4096. The hardware transform-and-lighting bit
// lets hardware and mixed vertex processing pass CreateDevice.
D3DCAPS9 DefaultCaps(D3DDEVTYPE Type) {
  D3DCAPS9 C{};
  C.DeviceType = Type;
  C.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  C.PrimitiveMiscCaps = D3DPMISCCAPS_BLENDOP;
  C.MaxTextureWidth = 4096;
  C.MaxTextureHeight = 4096;
  return C;
}

// dynamic_cast yields null for interfaces that are not implemented by a fake object, so reference
// bookkeeping simply skips such objects.
TFakeObject* AsFakeObject(IUnknown* Object) { return Object ? dynamic_cast<TFakeObject*>(Object) : nullptr; }

// Holds New in Slot in place of what it held: references as the device keeps them.
template <class T>
void Hold(T*& Slot, T* New) {
  // Adds the new reference before dropping the old one. When New is the object already in Slot,
  // its count therefore never touches zero in between, and LastReleased does not run. A null New
  // just releases and clears the slot.
  if (TFakeObject* N = AsFakeObject(New)) N->IncRef();
  if (TFakeObject* O = AsFakeObject(Slot)) O->DecRef();
  Slot = New;
}

// Vertices consumed by Count primitives: 2 triangles take 6 vertices as a list but 4 as a strip or
// fan, and 3 lines take 4 as a strip. Unknown types give 0.
UINT VerticesOf(D3DPRIMITIVETYPE Type, UINT Count) {
  switch (Type) {
    case D3DPT_POINTLIST: return Count;
    case D3DPT_LINELIST: return Count * 2;
    case D3DPT_LINESTRIP: return Count + 1;
    case D3DPT_TRIANGLELIST: return Count * 3;
    case D3DPT_TRIANGLESTRIP: case D3DPT_TRIANGLEFAN: return Count + 2;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- formatting

namespace fake_d3d9 {
// An interface pointer registered by Expose prints as its fake's name, such as "Texture#2"; any
// other non-null pointer prints as "data".
std::string Arg(const void* Pointer) {
  if (!Pointer) return "null";
  std::string Name = FakeD3D9().InterfaceName(Pointer);
  return Name.empty() ? "data" : Name;
}
// %g drops trailing zeros, so 1.0 prints as "1" and 0.5 as "0.5"; 32 bytes hold any %g output of a
// double.
std::string Arg(double Value) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%g", Value);
  return Buffer;
}
// Widened to double so that floats and doubles print through the same format.
std::string Arg(float Value) { return Arg(double(Value)); }
std::string Arg(const char* Text) { return Text; }
std::string Arg(const std::string& Text) { return Text; }
// Sixteen values separated by spaces, row by row: index i maps to row i / 4 and column i % 4, so i
// = 6 is m[1][2].
std::string Arg(const D3DMATRIX& M) {
  std::string S = "[";
  for (int i = 0; i < 16; ++i) S += (i ? " " : "") + Arg(M.m[i / 4][i % 4]);
  return S + "]";
}
// Origin, size and then depth range, in the order of the viewport's fields.
std::string Arg(const D3DVIEWPORT9& V) { return "[" + Args(V.X, V.Y, V.Width, V.Height, V.MinZ, V.MaxZ) + "]"; }
// Diffuse, ambient, specular and emissive, each printed as r, g, b, a, followed by the power.
std::string Arg(const D3DMATERIAL9& M) {
  auto C = [](const D3DCOLORVALUE& V) { return Args(V.r, V.g, V.b, V.a); };
  return "[" + C(M.Diffuse) + ", " + C(M.Ambient) + ", " + C(M.Specular) + ", " + C(M.Emissive) + ", " +
         Arg(M.Power) + "]";
}
}  // namespace fake_d3d9

// ---------------------------------------------------------------- control

TFakeD3D9& FakeD3D9() {
  // A function-local static, created on first use. Any fake object, even one built during static
  // initialisation, therefore reaches an initialised control, and all fakes share this single
  // instance.
  static TFakeD3D9 Control;
  return Control;
}

// Resetting here puts the default configuration in place before the first test touches it.
TFakeD3D9::TFakeD3D9() { Reset(); }

// Restores the configuration and clears plans, recorded calls, name counters, creation versions
// and the over-release count. The next object of each kind is named "#1" again. Live counts and
// interface names are left alone; destructors remove those entries.
void TFakeD3D9::Reset() {
  Config = TFakeConfig{};
  Config.HalCaps = DefaultCaps(D3DDEVTYPE_HAL);
  Config.RefCaps = DefaultCaps(D3DDEVTYPE_REF);
  // TFakeConfig{} zeroed the identifier, so the copied strings are terminated and the remaining
  // fields are zero.
  std::strcpy(Config.Identifier.Driver, "fake_d3d9.dll");
  std::strcpy(Config.Identifier.Description, "Fake Direct3D 9 adapter");
  Config.Identifier.VendorId = 1;
  Config.Identifier.DeviceId = 2;
  Config.Identifier.SubSysId = 3;
  Config.Identifier.Revision = 4;
  FPlans.clear();
  FCalls.clear();
  FNamed.clear();
  CreateVersions.clear();
  OverReleases = 0;
}

// Plans are kept in the order they were added. Skip is how many matching calls succeed before this
// plan fires: Skip 1 makes the second matching call fail.
void TFakeD3D9::FailCall(const std::string& Method, HRESULT Result, int Skip) {
  FPlans.push_back({Method, Result, Skip});
}

// Keeps calls whose object name starts with Prefix, so "Texture" matches "Texture#1" and
// "Texture#2". An empty prefix matches every call, including those recorded without an object.
std::vector<std::string> TFakeD3D9::CallTexts(const std::string& Prefix) const {
  std::vector<std::string> Texts;
  for (const TFakeCall& C : FCalls)
    if (C.Object.compare(0, Prefix.size(), Prefix) == 0) Texts.push_back(C.Text());
  return Texts;
}

// Output follows the order of the recorded calls, not the order of Methods. A method listed twice
// yields each of its calls twice.
std::vector<std::string> TFakeD3D9::CallsOf(const std::vector<std::string>& Methods) const {
  std::vector<std::string> Texts;
  for (const TFakeCall& C : FCalls)
    for (const std::string& M : Methods)
      if (C.Method == M) Texts.push_back(C.FullText());
  return Texts;
}

// An empty Kind sums the live objects of every kind.
int TFakeD3D9::Live(const std::string& Kind) const {
  int N = 0;
  for (const auto& [K, Count] : FLive)
    if (Kind.empty() || K == Kind) N += Count;
  return N;
}

// Returns an index rather than a reference, because a later push_back may reallocate FCalls.
// Indices stay valid until Reset clears the list. Calls made outside any object record an empty
// object name.
size_t TFakeD3D9::Begin(const TFakeObject* Object, const std::string& Method, const std::string& CallArgs) {
  TFakeCall C;
  C.Object = Object ? Object->Name() : "";
  C.Method = Method;
  C.Args = CallArgs;
  FCalls.push_back(std::move(C));
  return FCalls.size() - 1;
}

// Plans are checked in order. A matching plan with Skip above zero is decremented and passed over,
// and the search goes on to later plans. For example, with plans A (Skip 1) and B (Skip 0) for the
// same method, the first call lowers A to 0 and B fires; the next call then fires A. A fired plan
// is removed, so each plan fails one call.
HRESULT TFakeD3D9::Planned(size_t Call) {
  const std::string& Method = FCalls[Call].Method;
  for (size_t i = 0; i < FPlans.size(); ++i) {
    if (FPlans[i].Method != Method) continue;
    if (FPlans[i].Skip-- > 0) continue;
    HRESULT Result = FPlans[i].Result;
    FPlans.erase(FPlans.begin() + i);
    // Storing the result here means a call failed by plan still shows that result, although the
    // method body never runs.
    FCalls[Call].Result = Result;
    return Result;
  }
  return D3D_OK;
}

// Every FAKE_DONE path ends here, so the recorded result is always the returned one.
HRESULT TFakeD3D9::Finish(size_t Call, HRESULT Result) {
  FCalls[Call].Result = Result;
  return Result;
}

// Counters are kept per kind and start at 1, so the first surface is "Surface#1" and the second
// texture is "Texture#2".
std::string TFakeD3D9::NextName(const std::string& Kind) { return Kind + "#" + std::to_string(++FNamed[Kind]); }

// An empty name removes the entry; this is how a destructor unregisters its interface.
void TFakeD3D9::NameInterface(const void* Interface, const std::string& Name) {
  if (Name.empty())
    FInterfaces.erase(Interface);
  else
    FInterfaces[Interface] = Name;
}

// Returns an empty string for unknown pointers, which Arg(const void*) prints as "data".
std::string TFakeD3D9::InterfaceName(const void* Interface) const {
  auto It = FInterfaces.find(Interface);
  return It == FInterfaces.end() ? "" : It->second;
}

// The SDK version is stored before the plan check, so failed creations also appear in
// CreateVersions. The function returns a pointer, so any planned non-zero result becomes nullptr.
IDirect3D9* WINAPI FakeDirect3DCreate9(UINT SDKVersion) {
  FakeD3D9().CreateVersions.push_back(SDKVersion);
  const size_t Call = FakeD3D9().Begin(nullptr, "Direct3DCreate9", Args(SDKVersion));
  if (FakeD3D9().Planned(Call)) return nullptr;
  return new TFakeDirect3D9;
}

// Null for a device that is not a fake device, and for null.
TFakeDevice* AsFakeDevice(IDirect3DDevice9* Device) { return Device ? dynamic_cast<TFakeDevice*>(Device) : nullptr; }
TFakeTexture* AsFakeTexture(IDirect3DBaseTexture9* Texture) {
  return Texture ? dynamic_cast<TFakeTexture*>(Texture) : nullptr;
}

// ---------------------------------------------------------------- objects

TFakeObject::TFakeObject(const char* Kind, ULONG InitialRefs)
    : FKind(Kind), FName(FakeD3D9().NextName(Kind)), FRefs(InitialRefs) {
  // Incremented here and decremented in the destructor, so Live() counts the objects of a kind
  // that have not yet been destroyed.
  FakeD3D9().CountLive(FKind, +1);
}

TFakeObject::~TFakeObject() {
  FakeD3D9().CountLive(FKind, -1);
  // Only an object that called Expose has a name to remove.
  if (FInterface) FakeD3D9().NameInterface(FInterface, "");
}

// Registers the interface pointer passed in. Under multiple inheritance it may differ from this,
// and it is the pointer callers actually hold and pass back.
void TFakeObject::Expose(const void* Interface) {
  FInterface = Interface;
  FakeD3D9().NameInterface(Interface, FName);
}

// FirstReferenced runs only on the 0 to 1 transition. Surfaces, which start at zero, use it to
// take a reference on their device.
ULONG TFakeObject::IncRef() {
  if (FRefs++ == 0) FirstReferenced();
  return FRefs;
}

// A release at zero is counted in OverReleases instead of wrapping the count. LastReleased runs
// only on the 1 to 0 transition.
ULONG TFakeObject::DecRef() {
  if (FRefs == 0) {
    ++FakeD3D9().OverReleases;
    return 0;
  }
  if (--FRefs == 0) {
    LastReleased();
    return 0;
  }
  return FRefs;
}

// The recorded result is the count after the increment, as AddRef returns.
ULONG TFakeObject::ComAddRef() {
  const size_t Call = FakeD3D9().Begin(this, "AddRef", "");
  ULONG N = IncRef();
  FakeD3D9().CallAt(Call).Result = N;
  return N;
}

// The result is recorded before DecRef as the count that release will leave. It is 0 when the
// count is already 0, which DecRef then counts as an over-release.
ULONG TFakeObject::ComRelease() {
  const size_t Call = FakeD3D9().Begin(this, "Release", "");
  FakeD3D9().CallAt(Call).Result = FRefs ? FRefs - 1 : 0;
  return DecRef();
}

// ---------------------------------------------------------------- Direct3D

TFakeDirect3D9::TFakeDirect3D9() : TFakeObject("Direct3D") { Expose(static_cast<IDirect3D9*>(this)); }

// Recorded but cannot be failed by plan, since it returns a count and not an HRESULT; there is
// always one adapter.
UINT TFakeDirect3D9::GetAdapterCount() {
  FakeD3D9().Begin(this, "GetAdapterCount", "");
  return 1;
}

// Only adapter 0 exists; Flags is only recorded.
HRESULT TFakeDirect3D9::GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* Identifier) {
  FAKE_ENTER("GetAdapterIdentifier", Adapter, Flags);
  if (Adapter != 0 || !Identifier) FAKE_DONE(D3DERR_INVALIDCALL);
  *Identifier = FakeD3D9().Config.Identifier;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDirect3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* Mode) {
  FAKE_ENTER("GetAdapterDisplayMode", Adapter);
  if (Adapter != 0 || !Mode) FAKE_DONE(D3DERR_INVALIDCALL);
  *Mode = FakeD3D9().Config.DesktopMode;
  FAKE_DONE(D3D_OK);
}

// Only CheckFormat decides the outcome, by membership in TextureFormats; an empty list makes every
// format unavailable. The other arguments are only recorded.
HRESULT TFakeDirect3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                          D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  FAKE_ENTER("CheckDeviceFormat", Adapter, DeviceType, AdapterFormat, Usage, RType, CheckFormat);
  for (D3DFORMAT F : FakeD3D9().Config.TextureFormats)
    if (F == CheckFormat) FAKE_DONE(D3D_OK);
  FAKE_DONE(D3DERR_NOTAVAILABLE);
}

// Only DepthStencilFormat is checked, against DepthFormats.
HRESULT TFakeDirect3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                               D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) {
  FAKE_ENTER("CheckDepthStencilMatch", Adapter, DeviceType, AdapterFormat, RenderTargetFormat, DepthStencilFormat);
  for (D3DFORMAT F : FakeD3D9().Config.DepthFormats)
    if (F == DepthStencilFormat) FAKE_DONE(D3D_OK);
  FAKE_DONE(D3DERR_NOTAVAILABLE);
}

// HAL caps depend on HalAvailable; REF caps are always returned; any other device type is invalid.
HRESULT TFakeDirect3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* Caps) {
  FAKE_ENTER("GetDeviceCaps", Adapter, DeviceType);
  const TFakeConfig& C = FakeD3D9().Config;
  if (Adapter != 0 || !Caps) FAKE_DONE(D3DERR_INVALIDCALL);
  if (DeviceType == D3DDEVTYPE_HAL) {
    if (!C.HalAvailable) FAKE_DONE(D3DERR_NOTAVAILABLE);
    *Caps = C.HalCaps;
  } else if (DeviceType == D3DDEVTYPE_REF) {
    *Caps = C.RefCaps;
  } else {
    FAKE_DONE(D3DERR_INVALIDCALL);
  }
  FAKE_DONE(D3D_OK);
}

// Checks run in order: output pointer, adapter and parameters, device type, vertex processing,
// caps, depth stencil, back buffer count, and fullscreen sizes. After the output pointer is
// checked it is set to null, so later failures leave *Device null.
HRESULT TFakeDirect3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND FocusWindow, DWORD BehaviorFlags,
                                     D3DPRESENT_PARAMETERS* P, IDirect3DDevice9** Device) {
  FAKE_ENTER("CreateDevice", Adapter, DeviceType, Hwnd(FocusWindow), BehaviorFlags, Params(P));
  const TFakeConfig& C = FakeD3D9().Config;
  if (!Device) FAKE_DONE(D3DERR_INVALIDCALL);
  *Device = nullptr;
  if (Adapter != 0 || !P) FAKE_DONE(D3DERR_INVALIDCALL);
  if (DeviceType == D3DDEVTYPE_HAL && !C.HalAvailable) FAKE_DONE(D3DERR_NOTAVAILABLE);
  if (DeviceType != D3DDEVTYPE_HAL && DeviceType != D3DDEVTYPE_REF) FAKE_DONE(D3DERR_INVALIDCALL);
  // Exactly one processing flag must be set. Masking keeps only those flags, and the result must
  // equal one of them: SOFTWARE|HARDWARE equals neither, and no flag gives 0; both are rejected.
  const DWORD Processing = BehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                            D3DCREATE_MIXED_VERTEXPROCESSING);
  if (Processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && Processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
      Processing != D3DCREATE_MIXED_VERTEXPROCESSING)
    FAKE_DONE(D3DERR_INVALIDCALL);
  const D3DCAPS9& Caps = DeviceType == D3DDEVTYPE_HAL ? C.HalCaps : C.RefCaps;
  // Hardware or mixed processing needs the transform-and-lighting caps bit, so clearing DevCaps in
  // the configuration makes those creations fail.
  if (Processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && !(Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
    FAKE_DONE(D3DERR_INVALIDCALL);
  if (P->EnableAutoDepthStencil && P->AutoDepthStencilFormat == D3DFMT_UNKNOWN) FAKE_DONE(D3DERR_INVALIDCALL);
  // At most three back buffers are accepted.
  if (P->BackBufferCount > 3) FAKE_DONE(D3DERR_INVALIDCALL);
  // Only fullscreen mode demands an explicit format and size. A windowed width or height of 0
  // stays 0 in the back buffers and viewport, because only count and format are filled in below.
  if (!P->Windowed && (P->BackBufferFormat == D3DFMT_UNKNOWN || P->BackBufferWidth == 0 || P->BackBufferHeight == 0))
    FAKE_DONE(D3DERR_INVALIDCALL);
  // As Direct3D does, fill in what was left to it.
  if (P->BackBufferCount == 0) P->BackBufferCount = 1;
  // An unknown windowed back buffer format takes the desktop mode's format.
  if (P->BackBufferFormat == D3DFMT_UNKNOWN) P->BackBufferFormat = C.DesktopMode.Format;
  *Device = new TFakeDevice(this, DeviceType, *P);
  FAKE_DONE(D3D_OK);
}

// ---------------------------------------------------------------- surface

TFakeSurface::TFakeSurface(TFakeDevice* Container, const D3DSURFACE_DESC& Desc)
    : TFakeObject("Surface", 0), FContainer(Container), FDesc(Desc) {
  // Surfaces start at zero references because the device owns them and deletes them itself. Counts
  // come only from callers of GetBackBuffer or GetDepthStencilSurface.
  Expose(static_cast<IDirect3DSurface9*>(this));
}

// While any caller holds a surface, its device holds one extra reference. For example,
// GetBackBuffer raises the surface from 0 to 1 and the device gains one; the matching Release
// lowers the surface from 1 to 0 and the device loses it again.
void TFakeSurface::FirstReferenced() { FContainer->IncRef(); }
void TFakeSurface::LastReleased() { FContainer->DecRef(); }

// Returns the description given at construction.
HRESULT TFakeSurface::GetDesc(D3DSURFACE_DESC* Desc) {
  FAKE_ENTER("GetDesc");
  if (!Desc) FAKE_DONE(D3DERR_INVALIDCALL);
  *Desc = FDesc;
  FAKE_DONE(D3D_OK);
}

// ---------------------------------------------------------------- texture

TFakeTexture::TFakeTexture(TFakeDevice* Device, UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                           D3DPOOL Pool)
    : TFakeObject("Texture"), FDevice(Device), FUsage(Usage), FFormat(Format), FPool(Pool),
      FBytesPerPixel(FormatBytes(Format)) {
  // The texture holds a device reference for its whole life and drops it in the destructor.
  Expose(static_cast<IDirect3DTexture9*>(this));
  FDevice->IncRef();
  UINT W = Width, H = Height;
  // Levels 0 builds the full chain down to 1x1: 8x2 gives 8x2, 4x1, 2x1 and 1x1, four levels. A
  // nonzero Levels larger than the chain also stops at 1x1.
  for (UINT i = 0; Levels == 0 || i < Levels; ++i) {
    TLevel L;
    L.Width = W;
    L.Height = H;
    // Row bytes are rounded up to a multiple of 4, then PitchPadding is added. Width 3 at 3 bytes
    // gives 9, which rounds to 12. A nonzero padding makes Pitch differ from width times bytes, so
    // code that ignores Pitch reads the wrong bytes.
    L.Pitch = INT((W * FBytesPerPixel + 3) / 4 * 4) + FakeD3D9().Config.PitchPadding;
    // Filled with 0xCD so that bytes never written stand out.
    L.Bytes.assign(size_t(L.Pitch) * H, 0xCD);
    FLevels.push_back(std::move(L));
    if (W == 1 && H == 1) break;
    // Each dimension halves separately and stops at 1, so a non-square chain keeps shrinking its
    // longer side.
    W = W > 1 ? W / 2 : 1;
    H = H > 1 ? H / 2 : 1;
  }
}

TFakeTexture::~TFakeTexture() { FDevice->DecRef(); }

// Recorded but cannot be failed by plan, since it returns a count.
DWORD TFakeTexture::GetLevelCount() {
  FakeD3D9().Begin(this, "GetLevelCount", "");
  return DWORD(FLevels.size());
}

// The description is zeroed first, so fields not set here, such as multisample type, read as 0.
HRESULT TFakeTexture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* Desc) {
  FAKE_ENTER("GetLevelDesc", Level);
  if (Level >= FLevels.size() || !Desc) FAKE_DONE(D3DERR_INVALIDCALL);
  *Desc = D3DSURFACE_DESC{};
  Desc->Format = FFormat;
  Desc->Type = D3DRTYPE_SURFACE;
  Desc->Usage = FUsage;
  Desc->Pool = FPool;
  Desc->Width = FLevels[Level].Width;
  Desc->Height = FLevels[Level].Height;
  FAKE_DONE(D3D_OK);
}

// One lock per level at a time. The rectangle must be non-empty and inside the level, with right
// and bottom exclusive: on a 4x4 level, {1,1,3,3} is accepted and {0,0,5,4} is rejected. Flags are
// only recorded.
HRESULT TFakeTexture::LockRect(UINT Level, D3DLOCKED_RECT* Locked, const RECT* R, DWORD Flags) {
  FAKE_ENTER("LockRect", Level, Rect(R), Flags);
  if (Level >= FLevels.size() || !Locked) FAKE_DONE(D3DERR_INVALIDCALL);
  TLevel& L = FLevels[Level];
  if (L.Locked) FAKE_DONE(D3DERR_INVALIDCALL);
  RECT Whole{0, 0, LONG(L.Width), LONG(L.Height)};
  if (!R) R = &Whole;
  if (R->left < 0 || R->top < 0 || R->left >= R->right || R->top >= R->bottom || R->right > LONG(L.Width) ||
      R->bottom > LONG(L.Height))
    FAKE_DONE(D3DERR_INVALIDCALL);
  L.Locked = true;
  Locked->Pitch = L.Pitch;
  // pBits points at the rectangle's top-left corner. Pitch stays the whole level's pitch, so each
  // row step lands on the same column. For {1,1,...}, pBits is the buffer start plus one pitch
  // plus one pixel.
  Locked->pBits = L.Bytes.data() + size_t(R->top) * L.Pitch + size_t(R->left) * FBytesPerPixel;
  FAKE_DONE(D3D_OK);
}

// Unlocking a level that is not locked is invalid.
HRESULT TFakeTexture::UnlockRect(UINT Level) {
  FAKE_ENTER("UnlockRect", Level);
  if (Level >= FLevels.size() || !FLevels[Level].Locked) FAKE_DONE(D3DERR_INVALIDCALL);
  FLevels[Level].Locked = false;
  FAKE_DONE(D3D_OK);
}

// Copies FBytesPerPixel bytes into the low bytes of V on the little-endian platform, so a 2-byte
// pixel reads as a 16-bit value. at() throws std::out_of_range for a bad level, or when the first
// byte lies beyond the level's buffer.
uint32_t TFakeTexture::Pixel(UINT Level, UINT X, UINT Y) const {
  const TLevel& L = FLevels.at(Level);
  uint32_t V = 0;
  std::memcpy(&V, &L.Bytes.at(size_t(Y) * L.Pitch + size_t(X) * FBytesPerPixel), FBytesPerPixel);
  return V;
}

// Writes only the low FBytesPerPixel bytes of Value: for a 1-byte format, 0x1234 stores 0x34.
void TFakeTexture::SetPixel(UINT Level, UINT X, UINT Y, uint32_t Value) {
  TLevel& L = FLevels.at(Level);
  std::memcpy(&L.Bytes.at(size_t(Y) * L.Pitch + size_t(X) * FBytesPerPixel), &Value, FBytesPerPixel);
}

// ---------------------------------------------------------------- buffers

template <class TFailing, class TDesc>
TFakeBuffer<TFailing, TDesc>::TFakeBuffer(const char* Kind, TFakeDevice* Device, const TDesc& Desc)
    : TFakeObject(Kind), FDevice(Device), FDesc(Desc), FBytes(Desc.Size, 0xCD) {
  // Registers the pointer under the buffer interface type, which is the pointer callers hold and
  // pass to SetStreamSource or SetIndices.
  this->Expose(static_cast<TFailing*>(this));
  FDevice->IncRef();
}

template <class TFailing, class TDesc>
TFakeBuffer<TFailing, TDesc>::~TFakeBuffer() {
  FDevice->DecRef();
}

template <class TFailing, class TDesc>
HRESULT TFakeBuffer<TFailing, TDesc>::Lock(UINT Offset, UINT Size, void** Data, DWORD Flags) {
  FAKE_ENTER("Lock", Offset, Size, Flags);
  // Offset equal to the buffer size passes this check; with Size 0 it then locks zero bytes. Only
  // one lock may be held at a time.
  if (!Data || FLocked || Offset > FBytes.size()) FAKE_DONE(D3DERR_INVALIDCALL);
  if (Size == 0) Size = UINT(FBytes.size()) - Offset;  // 0 locks the rest
  // Cannot underflow, since Offset is at most the size. For a 100-byte buffer, Offset 40 with Size
  // 0 becomes 60, and Offset 40 with Size 70 exceeds 60 and is rejected.
  if (Size > FBytes.size() - Offset) FAKE_DONE(D3DERR_INVALIDCALL);
  FLocked = true;
  *Data = FBytes.data() + Offset;
  FAKE_DONE(D3D_OK);
}

template <class TFailing, class TDesc>
HRESULT TFakeBuffer<TFailing, TDesc>::Unlock() {
  FAKE_ENTER("Unlock");
  // Unlocking a buffer that is not locked is invalid.
  if (!FLocked) FAKE_DONE(D3DERR_INVALIDCALL);
  FLocked = false;
  FAKE_DONE(D3D_OK);
}

template <class TFailing, class TDesc>
HRESULT TFakeBuffer<TFailing, TDesc>::GetDesc(TDesc* Desc) {
  FAKE_ENTER("GetDesc");
  if (!Desc) FAKE_DONE(D3DERR_INVALIDCALL);
  *Desc = FDesc;
  FAKE_DONE(D3D_OK);
}

// The template's members are defined in this file, so the two buffer types are instantiated here
// for other files to link against.
template class TFakeBuffer<TFailingVertexBuffer9, D3DVERTEXBUFFER_DESC>;
template class TFakeBuffer<TFailingIndexBuffer9, D3DINDEXBUFFER_DESC>;

// ---------------------------------------------------------------- device

TFakeDevice::TFakeDevice(TFakeDirect3D9* Direct3D, D3DDEVTYPE DeviceType, const D3DPRESENT_PARAMETERS& Params)
    : TFakeObject("Device"), FDirect3D(Direct3D), FDeviceType(DeviceType), FParams(Params) {
  // The device holds one Direct3D reference until destruction. Each back buffer gets the same
  // description, and the depth stencil reuses it with only format and usage changed, keeping the
  // back buffer's size.
  Expose(static_cast<IDirect3DDevice9*>(this));
  FDirect3D->IncRef();
  D3DSURFACE_DESC D{};
  D.Format = Params.BackBufferFormat;
  D.Type = D3DRTYPE_SURFACE;
  D.Usage = D3DUSAGE_RENDERTARGET;
  D.Pool = D3DPOOL_DEFAULT;
  D.Width = Params.BackBufferWidth;
  D.Height = Params.BackBufferHeight;
  for (UINT i = 0; i < Params.BackBufferCount; ++i) FBackBuffers.push_back(new TFakeSurface(this, D));
  if (Params.EnableAutoDepthStencil) {
    D.Format = Params.AutoDepthStencilFormat;
    D.Usage = D3DUSAGE_DEPTHSTENCIL;
    FDepthStencil = new TFakeSurface(this, D);
  }
  // Direct3D's initial states, as far as the engine reads or relies on them.
  const std::pair<D3DRENDERSTATETYPE, DWORD> States[] = {
      {D3DRS_ZENABLE, DWORD(Params.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE)},
      {D3DRS_FILLMODE, D3DFILL_SOLID}, {D3DRS_SHADEMODE, D3DSHADE_GOURAUD}, {D3DRS_ZWRITEENABLE, TRUE},
      {D3DRS_LASTPIXEL, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ZERO},
      {D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
      {D3DRS_LIGHTING, TRUE}, {D3DRS_COLORVERTEX, TRUE}, {D3DRS_BLENDOP, D3DBLENDOP_ADD},
      {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF}, {D3DRS_CLIPPING, TRUE}};
  // Render states not in this table read back as 0 through RenderState.
  for (const auto& [State, Value] : States) FRenderStates[State] = Value;
  // Stage 0 modulates texture and current color and selects texture alpha. Stages 1 to 7 are
  // disabled, and each stage uses the texture coordinate set of its own number.
  for (DWORD Stage = 0; Stage < 8; ++Stage) {
    FStageStates[{Stage, D3DTSS_COLOROP}] = Stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    FStageStates[{Stage, D3DTSS_COLORARG1}] = D3DTA_TEXTURE;
    FStageStates[{Stage, D3DTSS_COLORARG2}] = D3DTA_CURRENT;
    FStageStates[{Stage, D3DTSS_ALPHAOP}] = Stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    FStageStates[{Stage, D3DTSS_ALPHAARG1}] = D3DTA_TEXTURE;
    FStageStates[{Stage, D3DTSS_ALPHAARG2}] = D3DTA_CURRENT;
    FStageStates[{Stage, D3DTSS_TEXCOORDINDEX}] = Stage;
  }
  // All 16 samplers wrap on every axis, use point filtering, use no mip filtering, and have
  // anisotropy 1.
  for (DWORD Sampler = 0; Sampler < 16; ++Sampler) {
    FSamplerStates[{Sampler, D3DSAMP_ADDRESSU}] = D3DTADDRESS_WRAP;
    FSamplerStates[{Sampler, D3DSAMP_ADDRESSV}] = D3DTADDRESS_WRAP;
    FSamplerStates[{Sampler, D3DSAMP_ADDRESSW}] = D3DTADDRESS_WRAP;
    FSamplerStates[{Sampler, D3DSAMP_MAGFILTER}] = D3DTEXF_POINT;
    FSamplerStates[{Sampler, D3DSAMP_MINFILTER}] = D3DTEXF_POINT;
    FSamplerStates[{Sampler, D3DSAMP_MIPFILTER}] = D3DTEXF_NONE;
    FSamplerStates[{Sampler, D3DSAMP_MAXANISOTROPY}] = 1;
  }
  // The viewport covers the whole back buffer with depth from 0 to 1.
  FViewport = {0, 0, Params.BackBufferWidth, Params.BackBufferHeight, 0.0f, 1.0f};
}

// Releases the references Hold took on bound textures, streams and indices. Surfaces are deleted
// directly rather than through their counts. The Direct3D reference is dropped last.
TFakeDevice::~TFakeDevice() {
  for (auto& [Stage, Texture] : FTextures)
    if (TFakeObject* T = AsFakeObject(Texture)) T->DecRef();
  for (auto& [Stream, Buffer] : FStreams)
    if (TFakeObject* B = AsFakeObject(Buffer)) B->DecRef();
  if (TFakeObject* B = AsFakeObject(FIndices)) B->DecRef();
  for (TFakeSurface* S : FBackBuffers) delete S;
  delete FDepthStencil;
  FDirect3D->DecRef();
}

// Returns the configured value, such as D3DERR_DEVICELOST, unless a plan fails the call first.
HRESULT TFakeDevice::TestCooperativeLevel() {
  FAKE_ENTER("TestCooperativeLevel");
  FAKE_DONE(FakeD3D9().Config.CooperativeLevel);
}

// Recorded but cannot be failed by plan.
UINT TFakeDevice::GetAvailableTextureMem() {
  FakeD3D9().Begin(this, "GetAvailableTextureMem", "");
  return FakeD3D9().Config.AvailableTextureMem;
}

// Caps are read from the configuration at call time, so later configuration changes show through
// an existing device.
HRESULT TFakeDevice::GetDeviceCaps(D3DCAPS9* Caps) {
  FAKE_ENTER("GetDeviceCaps");
  if (!Caps) FAKE_DONE(D3DERR_INVALIDCALL);
  *Caps = FDeviceType == D3DDEVTYPE_HAL ? FakeD3D9().Config.HalCaps : FakeD3D9().Config.RefCaps;
  FAKE_DONE(D3D_OK);
}

// Only swap chain 0 exists, and Type is only recorded. The returned surface gains a reference the
// caller must release; its first reference also adds one to this device.
HRESULT TFakeDevice::GetBackBuffer(UINT SwapChain, UINT Index, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** Surface) {
  FAKE_ENTER("GetBackBuffer", SwapChain, Index, Type);
  if (!Surface) FAKE_DONE(D3DERR_INVALIDCALL);
  *Surface = nullptr;
  if (SwapChain != 0 || Index >= FBackBuffers.size()) FAKE_DONE(D3DERR_INVALIDCALL);
  FBackBuffers[Index]->IncRef();
  *Surface = FBackBuffers[Index];
  FAKE_DONE(D3D_OK);
}

// D3DERR_NOTFOUND when the device was created without an automatic depth stencil.
HRESULT TFakeDevice::GetDepthStencilSurface(IDirect3DSurface9** Surface) {
  FAKE_ENTER("GetDepthStencilSurface");
  if (!Surface) FAKE_DONE(D3DERR_INVALIDCALL);
  *Surface = nullptr;
  if (!FDepthStencil) FAKE_DONE(D3DERR_NOTFOUND);
  FDepthStencil->IncRef();
  *Surface = FDepthStencil;
  FAKE_DONE(D3D_OK);
}

// A shared handle is rejected. Sizes are checked against the caps' limits, SQUAREONLY and POW2:
// with POW2 set, 256x128 passes and 100x100 fails. Usage and Pool are not checked.
HRESULT TFakeDevice::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                   IDirect3DTexture9** Texture, HANDLE* SharedHandle) {
  FAKE_ENTER("CreateTexture", Width, Height, Levels, Usage, Format, Pool);
  if (!Texture || SharedHandle) FAKE_DONE(D3DERR_INVALIDCALL);
  *Texture = nullptr;
  const D3DCAPS9& Caps = FDeviceType == D3DDEVTYPE_HAL ? FakeD3D9().Config.HalCaps : FakeD3D9().Config.RefCaps;
  if (Width == 0 || Height == 0 || Width > Caps.MaxTextureWidth || Height > Caps.MaxTextureHeight)
    FAKE_DONE(D3DERR_INVALIDCALL);
  if ((Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && Width != Height) FAKE_DONE(D3DERR_INVALIDCALL);
  if ((Caps.TextureCaps & D3DPTEXTURECAPS_POW2) && !(IsPowerOfTwo(Width) && IsPowerOfTwo(Height)))
    FAKE_DONE(D3DERR_INVALIDCALL);
  bool Known = false;
  // The format must appear in TextureFormats, the same list CheckDeviceFormat consults.
  for (D3DFORMAT F : FakeD3D9().Config.TextureFormats) Known = Known || F == Format;
  if (!Known) FAKE_DONE(D3DERR_INVALIDCALL);
  *Texture = new TFakeTexture(this, Width, Height, Levels, Usage, Format, Pool);
  FAKE_DONE(D3D_OK);
}

// The buffer's byte count is Length. Its description follows the field order Format, Type, Usage,
// Pool, Size and FVF.
HRESULT TFakeDevice::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                        IDirect3DVertexBuffer9** Buffer, HANDLE* SharedHandle) {
  FAKE_ENTER("CreateVertexBuffer", Length, Usage, FVF, Pool);
  if (!Buffer || SharedHandle || Length == 0) FAKE_DONE(D3DERR_INVALIDCALL);
  D3DVERTEXBUFFER_DESC Desc{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage, Pool, Length, FVF};
  *Buffer = new TFakeVertexBuffer("VertexBuffer", this, Desc);
  FAKE_DONE(D3D_OK);
}

// Only 16-bit and 32-bit index formats are accepted.
HRESULT TFakeDevice::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                       IDirect3DIndexBuffer9** Buffer, HANDLE* SharedHandle) {
  FAKE_ENTER("CreateIndexBuffer", Length, Usage, Format, Pool);
  if (!Buffer || SharedHandle || Length == 0 || (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32))
    FAKE_DONE(D3DERR_INVALIDCALL);
  D3DINDEXBUFFER_DESC Desc{Format, D3DRTYPE_INDEXBUFFER, Usage, Pool, Length};
  *Buffer = new TFakeIndexBuffer("IndexBuffer", this, Desc);
  FAKE_DONE(D3D_OK);
}

// Offset and Stride are only recorded. Passing null releases and clears the stream's current
// buffer.
HRESULT TFakeDevice::SetStreamSource(UINT Stream, IDirect3DVertexBuffer9* Buffer, UINT Offset, UINT Stride) {
  FAKE_ENTER("SetStreamSource", Stream, static_cast<const void*>(Buffer), Offset, Stride);
  Hold(FStreams[Stream], Buffer);
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::SetIndices(IDirect3DIndexBuffer9* Buffer) {
  FAKE_ENTER("SetIndices", static_cast<const void*>(Buffer));
  Hold(FIndices, Buffer);
  FAKE_DONE(D3D_OK);
}

// Scenes do not nest: a second BeginScene before EndScene is invalid.
HRESULT TFakeDevice::BeginScene() {
  FAKE_ENTER("BeginScene");
  if (FInScene) FAKE_DONE(D3DERR_INVALIDCALL);
  FInScene = true;
  FAKE_DONE(D3D_OK);
}

// EndScene without a matching BeginScene is invalid.
HRESULT TFakeDevice::EndScene() {
  FAKE_ENTER("EndScene");
  if (!FInScene) FAKE_DONE(D3DERR_INVALIDCALL);
  FInScene = false;
  FAKE_DONE(D3D_OK);
}

// Presenting inside an open scene is invalid; the rectangles, window and region are only recorded.
HRESULT TFakeDevice::Present(const RECT* Source, const RECT* Dest, HWND Window, const RGNDATA* Dirty) {
  FAKE_ENTER("Present", Rect(Source), Rect(Dest), Hwnd(Window), static_cast<const void*>(Dirty));
  FAKE_DONE(FInScene ? D3DERR_INVALIDCALL : D3D_OK);
}

// The rectangle text is built before FAKE_ENTER, since the macro records all arguments at once. A
// null Rects records "null" whatever Count is.
HRESULT TFakeDevice::Clear(DWORD Count, const D3DRECT* Rects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil) {
  std::string R = "null";
  if (Rects) {
    R = "[";
    for (DWORD i = 0; i < Count; ++i) R += (i ? ", " : "") + Args(Rects[i].x1, Rects[i].y1, Rects[i].x2, Rects[i].y2);
    R += "]";
  }
  FAKE_ENTER("Clear", Count, R, Flags, Color, Z, Stencil);
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* Matrix) {
  // The matrix is printed in full so tests can compare values, or "null" when no matrix is given.
  FAKE_ENTER("SetTransform", State, Matrix ? fake_d3d9::Arg(*Matrix) : "null");
  if (!Matrix) FAKE_DONE(D3DERR_INVALIDCALL);
  FTransforms[State] = *Matrix;
  FAKE_DONE(D3D_OK);
}

// A transform never set reads back as the identity: a zeroed matrix with 1 on the diagonal.
HRESULT TFakeDevice::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* Matrix) {
  FAKE_ENTER("GetTransform", State);
  if (!Matrix) FAKE_DONE(D3DERR_INVALIDCALL);
  auto It = FTransforms.find(State);
  if (It != FTransforms.end()) {
    *Matrix = It->second;
  } else {
    *Matrix = D3DMATRIX{};
    for (int i = 0; i < 4; ++i) Matrix->m[i][i] = 1.0f;
  }
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::SetViewport(const D3DVIEWPORT9* Viewport) {
  FAKE_ENTER("SetViewport", Viewport ? fake_d3d9::Arg(*Viewport) : "null");
  if (!Viewport) FAKE_DONE(D3DERR_INVALIDCALL);
  // Stored as given, with no check against the back buffer size.
  FViewport = *Viewport;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::GetViewport(D3DVIEWPORT9* Viewport) {
  FAKE_ENTER("GetViewport");
  if (!Viewport) FAKE_DONE(D3DERR_INVALIDCALL);
  *Viewport = FViewport;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::SetMaterial(const D3DMATERIAL9* Material) {
  FAKE_ENTER("SetMaterial", Material ? fake_d3d9::Arg(*Material) : "null");
  if (!Material) FAKE_DONE(D3DERR_INVALIDCALL);
  FMaterial = *Material;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::GetMaterial(D3DMATERIAL9* Material) {
  FAKE_ENTER("GetMaterial");
  if (!Material) FAKE_DONE(D3DERR_INVALIDCALL);
  *Material = FMaterial;
  FAKE_DONE(D3D_OK);
}

// Any state, known or not, is accepted and stored.
HRESULT TFakeDevice::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  FAKE_ENTER("SetRenderState", State, Value);
  FRenderStates[State] = Value;
  FAKE_DONE(D3D_OK);
}

// A state never set reads 0 through RenderState.
HRESULT TFakeDevice::GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) {
  FAKE_ENTER("GetRenderState", State);
  if (!Value) FAKE_DONE(D3DERR_INVALIDCALL);
  *Value = RenderState(State);
  FAKE_DONE(D3D_OK);
}

// Null releases and clears whatever texture the stage held.
HRESULT TFakeDevice::SetTexture(DWORD Stage, IDirect3DBaseTexture9* Texture) {
  FAKE_ENTER("SetTexture", Stage, static_cast<const void*>(Texture));
  Hold(FTextures[Stage], Texture);
  FAKE_DONE(D3D_OK);
}

// Adds a reference for the caller, as Direct3D does. When nothing is bound, *Texture becomes null.
HRESULT TFakeDevice::GetTexture(DWORD Stage, IDirect3DBaseTexture9** Texture) {
  FAKE_ENTER("GetTexture", Stage);
  if (!Texture) FAKE_DONE(D3DERR_INVALIDCALL);
  *Texture = BoundTexture(Stage);
  if (TFakeObject* T = AsFakeObject(*Texture)) T->IncRef();
  FAKE_DONE(D3D_OK);
}

// Stored under the pair of stage and type, so every stage keeps its own values.
HRESULT TFakeDevice::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  FAKE_ENTER("SetTextureStageState", Stage, Type, Value);
  FStageStates[{Stage, DWORD(Type)}] = Value;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* Value) {
  FAKE_ENTER("GetTextureStageState", Stage, Type);
  if (!Value) FAKE_DONE(D3DERR_INVALIDCALL);
  *Value = TextureStageState(Stage, Type);
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  FAKE_ENTER("SetSamplerState", Sampler, Type, Value);
  // Stored under the pair of sampler and type.
  FSamplerStates[{Sampler, DWORD(Type)}] = Value;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* Value) {
  FAKE_ENTER("GetSamplerState", Sampler, Type);
  if (!Value) FAKE_DONE(D3DERR_INVALIDCALL);
  *Value = SamplerState(Sampler, Type);
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::SetFVF(DWORD FVF) {
  FAKE_ENTER("SetFVF", FVF);
  FFVF = FVF;
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::GetFVF(DWORD* FVF) {
  FAKE_ENTER("GetFVF");
  if (!FVF) FAKE_DONE(D3DERR_INVALIDCALL);
  *FVF = FFVF;
  FAKE_DONE(D3D_OK);
}

// Only recorded: buffers, scene state and counts are not checked.
HRESULT TFakeDevice::DrawPrimitive(D3DPRIMITIVETYPE Type, UINT Start, UINT Count) {
  FAKE_ENTER("DrawPrimitive", Type, Start, Count);
  FAKE_DONE(D3D_OK);
}

HRESULT TFakeDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE Type, INT BaseVertex, UINT MinIndex, UINT Vertices,
                                          UINT StartIndex, UINT Count) {
  // Only recorded, like DrawPrimitive.
  FAKE_ENTER("DrawIndexedPrimitive", Type, BaseVertex, MinIndex, Vertices, StartIndex, Count);
  FAKE_DONE(D3D_OK);
}

// Copies the vertex bytes into the recorded call, so tests can inspect them after the caller's
// memory is gone. Two triangles as a list with stride 20 copy 6 * 20 = 120 bytes; an unknown
// primitive type copies nothing.
HRESULT TFakeDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE Type, UINT Count, const void* Vertices, UINT Stride) {
  FAKE_ENTER("DrawPrimitiveUP", Type, Count, Vertices ? "data" : "null", Stride);
  if (!Vertices || Count == 0) FAKE_DONE(D3DERR_INVALIDCALL);
  const uint8_t* Bytes = static_cast<const uint8_t*>(Vertices);
  FakeD3D9().CallAt(call_).Data.assign(Bytes, Bytes + size_t(VerticesOf(Type, Count)) * Stride);
  FAKE_DONE(D3D_OK);
}

// 0ul matches DWORD, which is unsigned long on Windows, as the template's Default type requires.
DWORD TFakeDevice::RenderState(D3DRENDERSTATETYPE State) const { return ValueOr(FRenderStates, DWORD(State), 0ul); }

DWORD TFakeDevice::TextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type) const {
  return ValueOr(FStageStates, {Stage, DWORD(Type)}, 0ul);
}

DWORD TFakeDevice::SamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type) const {
  return ValueOr(FSamplerStates, {Sampler, DWORD(Type)}, 0ul);
}

// Unlike GetTexture, this adds no reference; it is null when the stage has nothing bound.
IDirect3DBaseTexture9* TFakeDevice::BoundTexture(DWORD Stage) const {
  return ValueOr(FTextures, Stage, static_cast<IDirect3DBaseTexture9*>(nullptr));
}
