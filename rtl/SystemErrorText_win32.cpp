/*
 * Fetches the system's text for an error code through FormatMessageA and removes its trailing line
 * break.
 */
#include "rtl/SystemErrorText.h"

#include <windows.h>

std::string SystemErrorText(unsigned long Code) {
  char text[512] = {0};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code, 0, text,
                           sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) text[--n] = 0;
  return std::string(text, n);
}
