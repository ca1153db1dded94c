// The device component's resource registry: registration, and the release and
// rebuild walks that surround every change of device.
#include "graphics/GXDebugLog.h"
#include "graphics/GXFormat.h"
#include "graphics/GXQuoxa.h"

int32_t TGXQuoxa::RegisterResource(TGXResourceOwner* Owner, const std::string& Name, TGXResourceEvent OnRelease,
                                   TGXResourceEvent OnRebuild, TGXResourceEvent OnLostDevice,
                                   TGXResourceEvent OnResetDevice) {
  WriteDetailedLog(GXFormat("GXQuoxaリソース(%s)を登録します ID は %d(%s) です", Owner->ClassName().c_str(),
                            int(NextResourceID), Name.c_str()));
  auto Entry = std::make_unique<TGXResourceDesc>();
  Entry->ID = NextResourceID;
  Entry->Owner = Owner;
  Entry->OnRelease = std::move(OnRelease);
  Entry->OnRebuild = std::move(OnRebuild);
  Entry->OnLostDevice = std::move(OnLostDevice);
  Entry->OnResetDevice = std::move(OnResetDevice);
  Entry->Name = Name;
  Resources.push_back(std::move(Entry));
  return NextResourceID++;
}

void TGXQuoxa::UnregisterResource(int32_t ID) {
  for (auto It = Resources.begin(); It != Resources.end(); ++It) {
    if ((*It)->ID != ID) continue;
    WriteDetailedLog(GXFormat("GXQuoxaリソース(%s) : ID %d(%s) を登録解除します", (*It)->Owner->ClassName().c_str(),
                              int(ID), (*It)->Name.c_str()));
    Resources.erase(It);
    return;
  }
  CheckError(1, GXFormat("リストに入ってないGXQuoxaリソース(ID:%d)が、UnregisterResource手続きに渡されました", int(ID)));
}

void TGXQuoxa::WalkResources(TGXResourceEvent TGXResourceDesc::*Event) {
  const size_t Count = Resources.size();
  // A handler that registers or unregisters changes the list under the walk: the
  // walk still goes by position, but never past the list's present end, and calls
  // a copy of the handler, since its entry may go while it runs.
  for (size_t i = 0; i < Count && i < Resources.size(); ++i) {
    TGXResourceEvent Handler = (*Resources[i]).*Event;
    if (Handler) Handler();
  }
}

void TGXQuoxa::ReleaseAllResources() {
  WriteDetailedLog("全てのGXQuoxaリソースを解放します");
  WalkResources(&TGXResourceDesc::OnRelease);
}

void TGXQuoxa::RebuildAllResources() {
  WriteDetailedLog("全てのGXQuoxaリソースを再構築します");
  WalkResources(&TGXResourceDesc::OnRebuild);
}
