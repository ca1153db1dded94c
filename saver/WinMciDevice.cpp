#include "saver/WinMciDevice.h"

#include <windows.h>
#include <mmsystem.h>

// winmm exports it, but the toolchain's header does not declare it.
extern "C" BOOL WINAPI mciExecute(LPCSTR Command);

uint32_t TWinMciDevice::SendString(const std::string& Command, char* Reply, uint32_t ReplySize) {
  return mciSendStringA(Command.c_str(), Reply, Reply ? ReplySize : 0, nullptr);
}

void TWinMciDevice::Execute(const std::string& Command) { mciExecute(Command.c_str()); }
