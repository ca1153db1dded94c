// File streams and the program folder on Windows, through the ANSI file functions
// so that code page 932 paths pass unchanged.
#include <windows.h>

#include <cstdio>

#include "rtl/ErrorTexts.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/ProgramFolder.h"
#include "rtl/SystemErrorText.h"

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) {
  // Only fmOpenRead lets others read meanwhile. The writing modes share nothing, and fmCreate
  // replaces any existing file through CREATE_ALWAYS.
  DWORD access = Mode == fmOpenRead ? GENERIC_READ : (GENERIC_READ | GENERIC_WRITE);
  DWORD share = Mode == fmOpenRead ? FILE_SHARE_READ : 0;
  DWORD disposition = Mode == fmCreate ? CREATE_ALWAYS : OPEN_EXISTING;
  HANDLE h = CreateFileA(FileName.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The system's own text for the error goes into the message.
    throw EFOpenError(FileOpenErrorText(FileName, Mode == fmCreate, SystemErrorText(GetLastError())));
  }
  FHandle = h;
}

TFileStream::~TFileStream() { CloseHandle(static_cast<HANDLE>(FHandle)); }

int32_t TFileStream::Read(void* Buffer, int32_t Count) {
  DWORD n = 0;
  // A non-positive count and a failed read both answer 0.
  if (Count <= 0 || !ReadFile(static_cast<HANDLE>(FHandle), Buffer, DWORD(Count), &n, nullptr)) return 0;
  return int32_t(n);
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count) {
  DWORD n = 0;
  if (Count <= 0 || !WriteFile(static_cast<HANDLE>(FHandle), Buffer, DWORD(Count), &n, nullptr)) return 0;
  return int32_t(n);
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  LARGE_INTEGER dist, pos;
  dist.QuadPart = Offset;
  DWORD method = Origin == soBeginning ? FILE_BEGIN : Origin == soCurrent ? FILE_CURRENT : FILE_END;
  // On failure, the position is answered unchanged.
  if (!SetFilePointerEx(static_cast<HANDLE>(FHandle), dist, &pos, method)) return GetPosition();
  return pos.QuadPart;
}

void TFileStream::SetSize(int64_t NewSize) {
  int64_t pos = GetPosition();
  // SetEndOfFile cuts or extends the file at the file pointer, so the pointer moves to NewSize
  // first.
  Seek(NewSize, soBeginning);
  if (!SetEndOfFile(static_cast<HANDLE>(FHandle))) throw EWriteError(StreamWriteErrorText);
  // The old position is restored only when it lies inside the new size. At 10 with NewSize 40 it
  // returns to 10; at 100 it stays at 40.
  if (pos < NewSize) Seek(pos, soBeginning);
}

std::string ProgramFolder() {
  char buf[MAX_PATH + 1] = {0};
  // n is the count of characters copied, so the path is taken without scanning for the NUL.
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  std::string path(buf, n);
  // Walk by characters: a double-byte character may carry '\' as its second byte.
  size_t cut = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // A lead byte and its trail byte are skipped together, unless the lead byte is the last byte.
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) { ++i; continue; }
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') cut = i + 1;
  }
  // cut includes the delimiter: "C:\x\a.scr" gives "C:\x\". With no delimiter, cut stays 0 and the
  // result is empty.
  return path.substr(0, cut);
}

char PathDelimiter() { return '\\'; }
