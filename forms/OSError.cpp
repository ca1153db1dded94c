/*
 * Builds EOSError from GetLastError, appending the system's text for that code to What.
 */
#include "forms/OSError.h"

#include "rtl/SystemErrorText.h"

const char* const WindowNotMade = "ウィンドウを作成できません。";

void RaiseLastOSError(const std::string& What) {
  const DWORD code = GetLastError();
  throw EOSError(What + SystemErrorText(code), code);
}
