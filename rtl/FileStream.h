// A stream over an open file. Paths are 8-bit strings in the system's code page.
#pragma once
#include <cstdint>
#include <string>

#include "rtl/Stream.h"

enum TFileMode {
  fmOpenRead,       // read only; others may read but not write while it is open
  fmOpenReadWrite,  // read and write an existing file
  fmCreate,         // create anew (truncate), read and write
};

class TFileStream : public TStream {
public:
  // Raises EFOpenError when the file cannot be opened or created.
  TFileStream(const std::string& FileName, TFileMode Mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;

private:
  void* FHandle;  // the platform's file handle
};
