// The fuzz targets' model of the 32-bit saver's memory: while a TMemoryCeiling
// lives, one request for more than 16 MB raises std::bad_alloc, as a request the
// saver cannot satisfy does there. A few hundred damaged bytes may rightly ask a
// reader for 2 GB; without the ceiling each such run would take seconds and stall
// the fuzzer, with it the out-of-memory path is exercised instead. Outside it
// (libFuzzer's own buffers) allocation is unchanged.
#pragma once

class TMemoryCeiling {
public:
  TMemoryCeiling();
  ~TMemoryCeiling();
  TMemoryCeiling(const TMemoryCeiling&) = delete;
  TMemoryCeiling& operator=(const TMemoryCeiling&) = delete;
};
