// The Direct3D 9 device component: owns the Direct3D object, the device, its back
// buffers and its automatic depth-stencil surface; creates the device in the
// owner's window or full screen; keeps the registry of objects whose device
// resources must be released before a device goes and rebuilt after a new one
// exists. Every step is a progress line of the debug log and every failure goes
// through CheckError. It never resets a device: a lost device is its user's affair.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GXComRef.h"
#include "graphics/GXOwnerWindow.h"
#include "graphics/GXResourceDesc.h"

// The flags of TGXQuoxa's DebugOption, one bit each.
enum : uint8_t {
  gxoHaltOnError = 1 << 0,
  gxoDebugMessage = 1 << 1,
  gxoDetailedLog = 1 << 2,
};
using TGXDebugOption = uint8_t;

// How the component makes its Direct3D object; tests put a fake in its place.
using TGXDirect3DCreate = IDirect3D9*(WINAPI*)(UINT SDKVersion);

// The SDK version the component asks Direct3D for.
constexpr UINT GXD3DSDKVersion = 31;

class TGXQuoxa {
public:
  // Owner: the window of the device; not owned.
  explicit TGXQuoxa(TGXOwnerWindow* Owner);
  // Frees the owners still registered, then releases the device and the Direct3D
  // object. A failure of the log on the way ends the program (RunWithoutEscape).
  virtual ~TGXQuoxa();
  TGXQuoxa(const TGXQuoxa&) = delete;
  TGXQuoxa& operator=(const TGXQuoxa&) = delete;

  // Writing the property sets the engine-wide switches of the check and the log.
  void SetDebugOption(TGXDebugOption Value);
  TGXDebugOption GetDebugOption() const { return FDebugOption; }
  bool UseREFDevice = false;
  bool UseSoftwareVertexProcessing = false;

  // Once the properties are set: makes the Direct3D object and a windowed device
  // at the owner's client size.
  virtual void Loaded();

  void SwitchToFullScreen(uint32_t Width, uint32_t Height, D3DFORMAT Format, const std::vector<D3DFORMAT>& DepthFormats,
                          uint32_t RefreshRate, uint32_t PresentationInterval, D3DSWAPEFFECT SwapEffect,
                          D3DMULTISAMPLE_TYPE MultiSample, UINT Adapter);
  void SwitchToWindow(int32_t Width, int32_t Height, const std::vector<D3DFORMAT>& DepthFormats,
                      uint32_t PresentationInterval, D3DSWAPEFFECT SwapEffect, D3DMULTISAMPLE_TYPE MultiSample,
                      UINT Adapter);
  void InitDisplayMode(UINT Adapter, bool Windowed, D3DDISPLAYMODE Mode, D3DMULTISAMPLE_TYPE MultiSample,
                       const std::vector<D3DFORMAT>& DepthFormats, D3DSWAPEFFECT SwapEffect,
                       uint32_t PresentationInterval);
  // Releases the device in use first; Direct3D may complete PresentParameters.
  void CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND FocusWindow, DWORD BehaviorFlags,
                    D3DPRESENT_PARAMETERS& PresentParameters);
  // Registered owners release first; then the surfaces and the device.
  void ReleaseDevice();
  D3DDISPLAYMODE GetDisplayMode(UINT Adapter);
  // Back buffer Index of the current device, not add-referenced: the caller must
  // not release it nor keep it past the next release of the device. Null for an
  // index outside the buffers held.
  IDirect3DSurface9* GetBackBuffer(int32_t Index);

  // The resource registry. IDs count from 0 in registration order and are never
  // reused; the walks go in registration order.
  int32_t RegisterResource(TGXResourceOwner* Owner, const std::string& Name, TGXResourceEvent OnRelease,
                           TGXResourceEvent OnRebuild, TGXResourceEvent OnLostDevice, TGXResourceEvent OnResetDevice);
  void UnregisterResource(int32_t ID);
  void ReleaseAllResources();
  void RebuildAllResources();

  // Null puts Direct3DCreate9 back.
  static void SetDirect3DCreate(TGXDirect3DCreate Create);

  TGXComRef<IDirect3D9> Direct3D;
  TGXComRef<IDirect3DDevice9> Device;
  std::vector<TGXComRef<IDirect3DSurface9>> BackBuffers;
  TGXComRef<IDirect3DSurface9> DepthStencilSurface;
  // Back buffers fetched at the last creation.
  int32_t BackBufferCount = 0;
  bool Windowed = false;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  uint32_t BackBufferWidth = 0;
  uint32_t BackBufferHeight = 0;
  TGXOwnerWindow* DeviceWindow;
  // As Direct3D returned them at the last creation.
  D3DPRESENT_PARAMETERS PresentParameters{};
  UINT Adapter = 0;
  D3DDEVTYPE DeviceType = D3DDEVTYPE(0);
  int32_t NextResourceID = 0;
  std::vector<std::unique_ptr<TGXResourceDesc>> Resources;

private:
  // The first of DepthFormats that the device type accepts with the back-buffer
  // format, or D3DFMT_UNKNOWN.
  D3DFORMAT FindDepthStencilFormat(UINT AdapterIndex, D3DDEVTYPE Type, const D3DPRESENT_PARAMETERS& Params,
                                   const std::vector<D3DFORMAT>& DepthFormats);
  // Calls the handler chosen by Event of every entry, by position over the
  // entries there were at the start.
  void WalkResources(TGXResourceEvent TGXResourceDesc::*Event);

  TGXDebugOption FDebugOption;
};
