// File streams and the program folder on the native (test) platform.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>

#include "rtl/ErrorTexts.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/ProgramFolder.h"

namespace {
// The descriptor travels inside FHandle as an integer cast through intptr_t.
int Fd(void* h) { return int(reinterpret_cast<intptr_t>(h)); }
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) {
  // fmCreate creates the file or truncates it; the other modes need an existing file.
  int flags = Mode == fmOpenRead ? O_RDONLY : Mode == fmOpenReadWrite ? O_RDWR : (O_RDWR | O_CREAT | O_TRUNC);
  // Mode 0644 applies only when the file is created. O_CLOEXEC keeps the descriptor out of child
  // processes.
  int fd = ::open(FileName.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw EFOpenError(FileOpenErrorText(FileName, Mode == fmCreate, std::strerror(errno)));
  }
  FHandle = reinterpret_cast<void*>(intptr_t(fd));
}

TFileStream::~TFileStream() { ::close(Fd(FHandle)); }

int32_t TFileStream::Read(void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  ssize_t n = ::read(Fd(FHandle), Buffer, size_t(Count));
  // A read error answers 0, the same as end of file.
  return n < 0 ? 0 : int32_t(n);
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  ssize_t n = ::write(Fd(FHandle), Buffer, size_t(Count));
  return n < 0 ? 0 : int32_t(n);
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(Fd(FHandle), off_t(Offset), whence);
  // A failed lseek answers the current position instead of an error.
  return r < 0 ? GetPosition() : int64_t(r);
}

void TFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(Fd(FHandle), off_t(NewSize)) != 0) throw EWriteError(StreamWriteErrorText);
}

std::string ProgramFolder() {
  char buf[PATH_MAX];
  // readlink adds no NUL, so n gives the length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, size_t(n));
  // Keeps the trailing '/': "/opt/app/run" gives "/opt/app/". With no '/', npos + 1 wraps to 0 and
  // the result is empty.
  return path.substr(0, path.rfind('/') + 1);
}

char PathDelimiter() { return '/'; }
