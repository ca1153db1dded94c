// The system's MCI command-string interface (winmm).
#pragma once
#include "saver/MciDevice.h"

class TWinMciDevice : public TMciDevice {
public:
  uint32_t SendString(const std::string& Command, char* Reply, uint32_t ReplySize) override;
  void Execute(const std::string& Command) override;
};
