// The one owner of a COM reference: releases it exactly once, either explicitly
// through Release (which hands back the remaining count, as the engine's checks
// want it) or when the holder goes. Copying is refused; moving hands the
// reference on.
#pragma once
#include <unknwn.h>

#include <utility>

template <class T>
class TGXComRef {
public:
  TGXComRef() = default;
  // Takes over a reference the caller already holds (no AddRef).
  explicit TGXComRef(T* Taken) : FPtr(Taken) {}
  ~TGXComRef() { Release(); }
  TGXComRef(const TGXComRef&) = delete;
  TGXComRef& operator=(const TGXComRef&) = delete;
  TGXComRef(TGXComRef&& Other) noexcept : FPtr(std::exchange(Other.FPtr, nullptr)) {}
  TGXComRef& operator=(TGXComRef&& Other) noexcept {
    if (this != &Other) {
      Release();
      FPtr = std::exchange(Other.FPtr, nullptr);
    }
    return *this;
  }

  T* Get() const { return FPtr; }
  T* operator->() const { return FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }

  // Gives the reference up and returns the count the object reports; 0 when
  // nothing is held.
  ULONG Release() {
    T* Held = std::exchange(FPtr, nullptr);
    return Held ? Held->Release() : 0;
  }
  // The address a creating call writes a new reference into; anything held is
  // released first so that no reference is lost.
  T** Put() {
    Release();
    return &FPtr;
  }

private:
  T* FPtr = nullptr;
};
