// One entry of the device component's resource registry: an object holding
// resources made on the device, with the handlers that give them up before the
// device is released and make them again once a new device exists.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Something that registers with the device component. The component frees an
// owner that is still registered when the component itself goes, so owners are
// created with new and unregister themselves when destroyed.
class TGXResourceOwner {
public:
  virtual ~TGXResourceOwner() = default;
  // Shown in the registry's log lines ("TGXTexture").
  virtual std::string ClassName() const = 0;
};

// A handler without arguments; an empty one is skipped.
using TGXResourceEvent = std::function<void()>;

struct TGXResourceDesc {
  int32_t ID = 0;
  std::string Name;
  TGXResourceOwner* Owner = nullptr;  // not owned by the entry
  TGXResourceEvent OnRelease;
  TGXResourceEvent OnRebuild;
  TGXResourceEvent OnLostDevice;   // kept for a device reset; never called
  TGXResourceEvent OnResetDevice;  // kept for a device reset; never called
};
