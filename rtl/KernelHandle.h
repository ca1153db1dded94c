// Owner of one kernel handle (a file, a process, a thread), closed once by its holder.
#pragma once
#include <windows.h>

class TKernelHandle {
public:
  explicit TKernelHandle(HANDLE Handle = nullptr) : FHandle(Handle) {}
  ~TKernelHandle() {
    if (FHandle && FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
  }
  TKernelHandle(const TKernelHandle&) = delete;
  TKernelHandle& operator=(const TKernelHandle&) = delete;
  HANDLE Get() const { return FHandle; }

private:
  HANDLE FHandle;
};
