// A failed system call of the form layer, with the system's error code and text.
#pragma once
#include <windows.h>

#include <string>

#include "rtl/Exception.h"

class EOSError : public Exception {
public:
  EOSError(std::string message, DWORD errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  DWORD ErrorCode;
};

// Raises EOSError for GetLastError(), its text after What, the failure as the
// user reads it.
[[noreturn]] void RaiseLastOSError(const std::string& What);

// What RaiseLastOSError says of a window that could not be made.
extern const char* const WindowNotMade;
