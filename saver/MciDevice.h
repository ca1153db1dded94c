// The multimedia command-string interface the background music talks to. The
// saver's device is the system's; tests put a recording one in its place.
#pragma once
#include <cstdint>
#include <string>

class TMciDevice {
public:
  virtual ~TMciDevice() = default;
  // Sends Command; when Reply is given, up to ReplySize bytes of the answer
  // land there, zero-terminated. Returns the error code, 0 on success.
  virtual uint32_t SendString(const std::string& Command, char* Reply, uint32_t ReplySize) = 0;
  // Sends Command without a reply; the platform itself reports a failure.
  virtual void Execute(const std::string& Command) = 0;
};
