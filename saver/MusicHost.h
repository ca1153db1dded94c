// What the background music needs from the saver around it: pending input
// handled (and whether that input is closing the saver), the label written, the
// clock and the random generator.
#pragma once
#include <cstdint>
#include <string>

class TMusicHost {
public:
  virtual ~TMusicHost() = default;
  virtual void ProcessMessages() = 0;
  // The saver is closing: long work stops at once.
  virtual bool Closing() = 0;
  // Text is code page 932, the tune's full path.
  virtual void SetMusicLabel(const std::string& Text) = 0;
  virtual uint32_t TimeGetTime() = 0;
  virtual int32_t Random(int32_t Range) = 0;
};
