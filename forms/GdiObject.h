// Owner of one GDI object (font, brush, bitmap): deleted once, by its holder.
#pragma once
#include <windows.h>

#include <utility>

class TGdiObject {
public:
  TGdiObject() = default;
  explicit TGdiObject(HGDIOBJ Object) : FObject(Object) {}
  ~TGdiObject() { Reset(); }
  // Other is left holding nullptr, so its destructor deletes nothing and only the new holder ever
  // deletes the object.
  TGdiObject(TGdiObject&& Other) noexcept : FObject(std::exchange(Other.FObject, nullptr)) {}
  TGdiObject& operator=(TGdiObject&& Other) noexcept {
    // Without this check a self-move would delete the object in Reset and then keep its stale
    // handle.
    if (this != &Other) {
      Reset();
      FObject = std::exchange(Other.FObject, nullptr);
    }
    return *this;
  }
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;

  HGDIOBJ Get() const { return FObject; }
  void Reset(HGDIOBJ Object = nullptr) {
    if (FObject) DeleteObject(FObject);
    FObject = Object;
  }

private:
  HGDIOBJ FObject = nullptr;
};
