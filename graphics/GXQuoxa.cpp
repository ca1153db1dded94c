// The device component: creation of the Direct3D object and of windowed and
// full-screen devices, their release, and the component's end.
#include "graphics/GXQuoxa.h"

#include "graphics/GXDebugLog.h"
#include "graphics/GXFormat.h"
#include "graphics/GXNames.h"

namespace {

// Logged both when Loaded cannot make the Direct3D object and when a mode change later finds none.
const char* const kNoDirect3D = "Direct3Dオプジェクトすら生成できません、論外";
const char* const kDepthFormatLine = "デプスステンシルサーフェスのフォーマット...";

// The factory Loaded calls. SetDirect3DCreate replaces it, and a null argument restores
// Direct3DCreate9, so it is never null.
TGXDirect3DCreate Direct3DCreator = Direct3DCreate9;

// These move the nesting level, by which WriteDebugLog pads each line two spaces per level. Every
// Indent needs a matching Outdent, or later lines stay shifted.
void Indent() { ++GXLogState().NestLevel; }
void Outdent() { --GXLogState().NestLevel; }

// An empty line then the opening line of a bracketed block, whose lines follow indented.
void OpenBlock(const char* Line) {
  WriteDetailedLog("");
  WriteDetailedLog(Line);
  Indent();
}
// Lowers the level before writing, so the closing line lines up with its opening line.
void CloseBlock(const char* Line) {
  Outdent();
  WriteDetailedLog(Line);
  WriteDetailedLog("");
}

// Turns the count a Release hands back into a result for CheckError. A count of 0 passes silently,
// while any reference still held elsewhere is logged as an error and may halt.
TGXResult ReleaseCount(ULONG Count) { return TGXResult(Count); }

// Direct3D expects the x87 unit with every exception masked; clear what is
// pending first so that loading the control word raises nothing.
void LoadFPUControlWord() {
  // Kept in memory because fldcw loads only from a memory operand.
  const uint16_t ControlWord = 0x133F;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(ControlWord));
}

}  // namespace

void TGXQuoxa::SetDirect3DCreate(TGXDirect3DCreate Create) {
  Direct3DCreator = Create ? Create : Direct3DCreate9;
}

// The log switches start all on. They reach the shared log state only once Loaded calls
// SetDebugOption.
TGXQuoxa::TGXQuoxa(TGXOwnerWindow* Owner)
    : DeviceWindow(Owner), FDebugOption(gxoHaltOnError | gxoDebugMessage | gxoDetailedLog) {}

// FDebugOption is kept so that Loaded can apply it again. The switches themselves live in the one
// shared log state, so they change for every caller at once.
void TGXQuoxa::SetDebugOption(TGXDebugOption Value) {
  FDebugOption = Value;
  TGXLogState& Log = GXLogState();
  Log.HaltOnError = (Value & gxoHaltOnError) != 0;
  Log.DetailedLog = (Value & gxoDetailedLog) != 0;
  Log.DebugMessage = (Value & gxoDebugMessage) != 0;
}

// Clears any device state left over, applies the switches and sets the FPU, then creates the
// Direct3D object and a windowed device of the owner's client size. The switches are applied
// before the first log line, so that line already obeys them.
void TGXQuoxa::Loaded() {
  Device.Release();
  BackBuffers.clear();
  DepthStencilSurface.Release();
  BackBufferCount = 0;
  SetDebugOption(FDebugOption);
  LoadFPUControlWord();
  Resources.clear();
  NextResourceID = 0;

  OpenBlock("■■■起動時の初期化をします■■■");
  WriteDetailedLog("Direct3Dを生成します");
  // The creator's reference is taken over without an AddRef. A null result leaves Direct3D empty.
  Direct3D = TGXComRef<IDirect3D9>(Direct3DCreator(GXD3DSDKVersion));
  if (!Direct3D) {
    // With the halt switch set, this ends the process. Otherwise Loaded returns with no device.
    CheckError(1, kNoDirect3D);
    return;
  }
  WriteDetailedLog("ウィンドウのクライアント領域のサイズに合わせて初期化を開始します");
  // An empty list of depth formats turns off the automatic depth stencil.
  SwitchToWindow(DeviceWindow->GetClientWidth(), DeviceWindow->GetClientHeight(), {}, D3DPRESENT_INTERVAL_DEFAULT,
                 D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
  CloseBlock("■■■GXQuoxa 起動しました■■■");
}

void TGXQuoxa::SwitchToWindow(int32_t Width, int32_t Height, const std::vector<D3DFORMAT>& DepthFormats,
                              uint32_t PresentationInterval, D3DSWAPEFFECT SwapEffect, D3DMULTISAMPLE_TYPE MultiSample,
                              UINT AdapterIndex) {
  OpenBlock("■■■Windowモードへ移行します■■■");
  // Drops the old device and its resources before the new display mode is built.
  ReleaseDevice();
  // The desktop's refresh rate and format stay, so the back buffer takes the desktop's format.
  D3DDISPLAYMODE Mode = GetDisplayMode(AdapterIndex);
  Mode.Width = UINT(Width);
  Mode.Height = UINT(Height);
  InitDisplayMode(AdapterIndex, true, Mode, MultiSample, DepthFormats, SwapEffect, PresentationInterval);
  // Read after the device exists, in this order, so the frame keeps its present size.
  const int32_t ClientHeight = DeviceWindow->GetClientHeight();
  const int32_t OuterHeight = DeviceWindow->GetHeight();
  const int32_t ClientWidth = DeviceWindow->GetClientWidth();
  const int32_t OuterWidth = DeviceWindow->GetWidth();
  const int32_t Top = DeviceWindow->GetTop();
  const int32_t Left = DeviceWindow->GetLeft();
  // The frame is outer size minus client size, added to the asked client size. For example, asking
  // 800x600 with outer 656x518 around client 640x480 gives 816x638.
  DeviceWindow->SetOuterBounds(Left, Top, Width + (OuterWidth - ClientWidth), Height + (OuterHeight - ClientHeight));
  CloseBlock("■■■Windowモードへ移行しました■■■");
}

void TGXQuoxa::SwitchToFullScreen(uint32_t Width, uint32_t Height, D3DFORMAT Format,
                                  const std::vector<D3DFORMAT>& DepthFormats, uint32_t RefreshRate,
                                  uint32_t PresentationInterval, D3DSWAPEFFECT SwapEffect,
                                  D3DMULTISAMPLE_TYPE MultiSample, UINT AdapterIndex) {
  OpenBlock("■■■フルスクリーンモードへ移行します■■■");
  // The picture is the back buffer pixel for pixel only in a window without a frame.
  DeviceWindow->TakeFullScreen(int32_t(Width), int32_t(Height));
  // D3DDISPLAYMODE's members run Width, Height, RefreshRate, Format.
  const D3DDISPLAYMODE Mode{Width, Height, RefreshRate, Format};
  InitDisplayMode(AdapterIndex, false, Mode, MultiSample, DepthFormats, SwapEffect, PresentationInterval);
  CloseBlock("■■■フルスクリーンモードへ移行しました■■■");
}

void TGXQuoxa::InitDisplayMode(UINT AdapterIndex, bool InWindow, D3DDISPLAYMODE Mode, D3DMULTISAMPLE_TYPE MultiSample,
                               const std::vector<D3DFORMAT>& DepthFormats, D3DSWAPEFFECT SwapEffect,
                               uint32_t PresentationInterval) {
  OpenBlock("■■■画面モードを初期化します■■■");
  // Without a Direct3D object (its creation failed and did not end the program)
  // there is nothing to create a device with.
  if (!Direct3D) {
    CheckError(1, kNoDirect3D);
    // The block is closed on this early return too, so the nesting level stays balanced.
    CloseBlock("■■■画面モードを初期化しました■■■");
    return;
  }
  // Zeroed first, so fields not set here stay 0. CreateDevice later reads BackBufferCount back
  // from these parameters.
  D3DPRESENT_PARAMETERS Params{};
  Params.Windowed = InWindow ? TRUE : FALSE;
  Params.SwapEffect = SwapEffect;
  Params.BackBufferWidth = Mode.Width;
  Params.BackBufferHeight = Mode.Height;
  Params.BackBufferFormat = Mode.Format;
  Params.MultiSampleType = MultiSample;
  Params.PresentationInterval = PresentationInterval;

  D3DADAPTER_IDENTIFIER9 Identifier{};
  Direct3D->GetAdapterIdentifier(AdapterIndex, 0, &Identifier);
  WriteDetailedLog(GXFormat("Driver : %s", Identifier.Driver));
  WriteDetailedLog(GXFormat("Description : %s", Identifier.Description));
  WriteDetailedLog(GXFormat("VendorID : %.8x, DeviceID : %.8x, SubSysID : %.8x, Revision : %.8x",
                            unsigned(Identifier.VendorId), unsigned(Identifier.DeviceId),
                            unsigned(Identifier.SubSysId), unsigned(Identifier.Revision)));
  if (InWindow) {
    WriteDetailedLog(GXFormat("ウィンドウモード %dx%dで初期化します", int(Mode.Width), int(Mode.Height)));
  } else {
    WriteDetailedLog(GXFormat("フルスクリーンモード %dx%d %dHz %s で初期化します", int(Mode.Width), int(Mode.Height),
                              int(Mode.RefreshRate), FormatName(Mode.Format).c_str()));
    // Only full screen names a refresh rate; in a window it stays 0.
    Params.FullScreen_RefreshRateInHz = Mode.RefreshRate;
  }
  HWND Window = DeviceWindow->GetHandle();
  Params.hDeviceWindow = Window;
  // The depth stencil is automatic only when the caller offered formats to choose from.
  Params.EnableAutoDepthStencil = DepthFormats.empty() ? FALSE : TRUE;

  D3DCAPS9 Caps{};
  const bool HalExists = SUCCEEDED(Direct3D->GetDeviceCaps(AdapterIndex, D3DDEVTYPE_HAL, &Caps));
  // The reference device is used when the adapter gives no HAL caps or when UseREFDevice asks for
  // it. The depth format is checked against that same device type.
  if (!HalExists || UseREFDevice) {
    WriteDetailedLog("ソフトウェアエミュレーションを利用します");
    Params.AutoDepthStencilFormat = FindDepthStencilFormat(AdapterIndex, D3DDEVTYPE_REF, Params, DepthFormats);
    WriteDetailedLog(kDepthFormatLine + FormatName(Params.AutoDepthStencilFormat));
    CreateDevice(AdapterIndex, D3DDEVTYPE_REF, Window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, Params);
  } else {
    WriteDetailedLog("ハードウェアアクセラレーションを利用します");
    Params.AutoDepthStencilFormat = FindDepthStencilFormat(AdapterIndex, D3DDEVTYPE_HAL, Params, DepthFormats);
    WriteDetailedLog(kDepthFormatLine + FormatName(Params.AutoDepthStencilFormat));
    // Hardware vertex processing is used only when the HAL reports transform and lighting and
    // software processing is not forced.
    if ((Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) && !UseSoftwareVertexProcessing) {
      WriteDetailedLog("ハードウェアT&Lを利用します");
      CreateDevice(AdapterIndex, D3DDEVTYPE_HAL, Window, D3DCREATE_HARDWARE_VERTEXPROCESSING, Params);
    } else {
      WriteDetailedLog("ソフトウェアT&Lを利用します");
      CreateDevice(AdapterIndex, D3DDEVTYPE_HAL, Window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, Params);
    }
  }
  CloseBlock("■■■画面モードを初期化しました■■■");
}

D3DFORMAT TGXQuoxa::FindDepthStencilFormat(UINT AdapterIndex, D3DDEVTYPE Type, const D3DPRESENT_PARAMETERS& Params,
                                           const std::vector<D3DFORMAT>& DepthFormats) {
  // The first candidate in the caller's order that matches wins. For example, {D24S8, D16} on an
  // adapter lacking D24S8 gives D16. The back-buffer format is passed as both the adapter and the
  // render-target format. With no match, or with auto depth off, the function logs the line and
  // returns D3DFMT_UNKNOWN.
  if (Params.EnableAutoDepthStencil) {
    for (D3DFORMAT Candidate : DepthFormats)
      if (Direct3D->CheckDepthStencilMatch(AdapterIndex, Type, Params.BackBufferFormat, Params.BackBufferFormat,
                                           Candidate) == D3D_OK)
        return Candidate;
  }
  WriteDetailedLog("希望のデプスステンシルサーフェスのフォーマットが見つかりませんでした");
  return D3DFMT_UNKNOWN;
}

void TGXQuoxa::CreateDevice(UINT AdapterIndex, D3DDEVTYPE Type, HWND FocusWindow, DWORD BehaviorFlags,
                            D3DPRESENT_PARAMETERS& Params) {
  // A device still held is released together with its resources and buffers, not just dropped by
  // Put.
  if (Device) {
    WriteDetailedLog("新しいデバイスの生成の前に、全ての関連オブジェクトを解放します");
    ReleaseDevice();
  }
  WriteDetailedLog("Direct3DDeviceオブジェクトの生成を行います");
  // Device is empty here, so Put releases nothing and only hands CreateDevice the address to fill.
  const TGXResult Result =
      CheckError(Direct3D->CreateDevice(AdapterIndex, Type, FocusWindow, BehaviorFlags, &Params, Device.Put()),
                 "Direct3DDeviceオブジェクトの生成に失敗しました");
  // With the halt switch clear a failed creation comes back here: there is no
  // device to fetch buffers from or to rebuild resources on.
  if (Result != 0 || !Device) {
    Device.Release();
    BackBufferCount = 0;
    return;
  }
  // Read from Params after the call, not from what was asked.
  BackBufferCount = int32_t(Params.BackBufferCount);
  BackBuffers.clear();
  BackBuffers.resize(size_t(BackBufferCount));
  for (int32_t i = 0; i < BackBufferCount; ++i)
    Device->GetBackBuffer(0, UINT(i), D3DBACKBUFFER_TYPE_MONO, BackBuffers[size_t(i)].Put());
  // A device without a depth stencil leaves the holder empty rather than half set.
  if (FAILED(Device->GetDepthStencilSurface(DepthStencilSurface.Put()))) DepthStencilSurface.Release();
  // These are recorded only on success, so after a failed creation they still describe the
  // previous device.
  PresentParameters = Params;
  DeviceType = Type;
  Adapter = AdapterIndex;
  Windowed = Params.Windowed != 0;
  BackBufferWidth = Params.BackBufferWidth;
  BackBufferHeight = Params.BackBufferHeight;
  BackBufferFormat = Params.BackBufferFormat;
  // Resources are rebuilt last, once the device and its buffers exist.
  RebuildAllResources();
}

// Releases resources first, then the depth stencil, the back buffers and finally the device. Each
// release whose returned count is not 0 goes through CheckError, so it is logged and may halt.
void TGXQuoxa::ReleaseDevice() {
  OpenBlock("■■■Direct3Dデバイスを解放します■■■");
  ReleaseAllResources();
  if (DepthStencilSurface) {
    WriteDetailedLog("デプスステンシルサーフェスを解放します");
    CheckError(ReleaseCount(DepthStencilSurface.Release()), "デプスステンシルサーフェスの解放に失敗しました");
  }
  if (!BackBuffers.empty()) {
    WriteDetailedLog("バックバッファを解放します");
    // The loop runs to BackBufferCount, and GetBackBuffer's bounds check keeps an index past the
    // vector's end from being read.
    for (int32_t i = 0; i < BackBufferCount; ++i) {
      // Only buffers actually held are released; a failed fetch left an empty holder.
      if (!GetBackBuffer(i)) continue;
      CheckError(ReleaseCount(BackBuffers[size_t(i)].Release()),
                 "バックバッファ #" + std::to_string(i) + "　の解放に失敗しました");
    }
    BackBuffers.clear();
  }
  if (Device) {
    WriteDetailedLog("Direct3DDeviceオブジェクトの解放を行います");
    CheckError(ReleaseCount(Device.Release()), "Direct3DDeviceオブジェクトの解放に失敗しました");
  }
  CloseBlock("■■■Direct3Dデバイスを解放しました■■■");
}

// Without a Direct3D object the mode comes back all zero.
D3DDISPLAYMODE TGXQuoxa::GetDisplayMode(UINT AdapterIndex) {
  D3DDISPLAYMODE Mode{};
  if (Direct3D) Direct3D->GetAdapterDisplayMode(AdapterIndex, &Mode);
  return Mode;
}

// An index outside the held buffers gives nullptr rather than failing.
IDirect3DSurface9* TGXQuoxa::GetBackBuffer(int32_t Index) {
  if (Index < 0 || size_t(Index) >= BackBuffers.size()) return nullptr;
  return BackBuffers[size_t(Index)].Get();
}

TGXQuoxa::~TGXQuoxa() {
  // Inside RunWithoutEscape, a log error here ends the process with status 1 instead of leaving
  // the destructor.
  RunWithoutEscape([this] {
    OpenBlock("■■■お別れの時がやってまいりました■■■");
    // Deleting an owner is expected to remove its entry from Resources, so each pass takes
    // whatever is at the front.
    while (!Resources.empty()) {
      const int32_t FirstID = Resources.front()->ID;
      WriteDetailedLog(GXFormat("ID %d(%s) のGXQuoxaリソースは、明示的に解放されていません", int(FirstID),
                                Resources.front()->Name.c_str()));
      // The component deletes owners that were never released explicitly.
      delete Resources.front()->Owner;
      // An owner that did not unregister itself would keep this loop going for ever.
      if (!Resources.empty() && Resources.front()->ID == FirstID) Resources.erase(Resources.begin());
    }
    WriteDetailedLog("GXQuoxaオブジェクトの解放に伴い、全ての関連オブジェクトを解放します");
    // The device and its buffers go before the Direct3D object that created them.
    ReleaseDevice();
    if (Direct3D) {
      WriteDetailedLog("Direct3Dオブジェクトの解放を行います");
      CheckError(ReleaseCount(Direct3D.Release()), "Direct3Dオブジェクトの解放に失敗しました");
    }
    Resources.clear();
    CloseBlock("■■■それではごきげんよう■■■");
  });
}
