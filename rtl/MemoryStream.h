// A growable byte buffer with a size and a current position.
#pragma once
#include <cstdint>
#include <vector>

#include "rtl/Stream.h"

class TMemoryStream : public TStream {
public:
  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t GetSize() override { return int64_t(FData.size()); }
  // Reserves the memory at once; bytes added by growing are zero.
  void SetSize(int64_t NewSize) override;
  void Clear() { FData.clear(); FPosition = 0; }

  uint8_t* Memory() { return FData.data(); }
  const uint8_t* Memory() const { return FData.data(); }

private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};
