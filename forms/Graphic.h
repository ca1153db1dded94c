// A picture that can be loaded from a file or stream and drawn stretched into a
// rectangle of a device context.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/Object.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"

// Picture data that cannot be decoded.
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

// Opens FileName and hands its stream to Load. A picture that cannot be decoded
// raises its error with the file's path in front: the message box that reports
// it otherwise leaves the user guessing which of their pictures is bad.
void LoadGraphicFile(const std::string& FileName, const std::function<void(TStream&)>& Load);

class TGraphic : public TObject {
public:
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  bool Empty() const { return GetWidth() == 0 || GetHeight() == 0; }
  // Raises EFOpenError when the file cannot be opened.
  virtual void LoadFromFile(const std::string& FileName);
  // Reads the picture from the stream's position to its end.
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void Draw(HDC DC, const RECT& Rect) = 0;

  // The bytes from the stream's position to its end.
  static std::vector<uint8_t> ReadRest(TStream& Stream);
};
