// The check routine and the debug log. The log file is opened and closed again for
// every line, so it is complete on disk whenever the program ends, a halt included.
#include "graphics/GXDebugLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "graphics/GXNames.h"
#include "rtl/Exception.h"
#include "rtl/ProgramFolder.h"

namespace {

const char kLogFileName[] = "GXQuoxa_DebugLog.txt";

// A halt must not run static destructors: the check may be reached from one.
// A halted run ends with a failure status, so whoever started it can tell.
[[noreturn]] void DefaultHalt() { std::_Exit(1); }

TGXHaltHandler gHaltHandler = DefaultHalt;

void ReportToStandardError(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "?\n");
  }
}

TGXErrorReporter gErrorReporter = ReportToStandardError;

// The system's code for the last failed file call: on Windows the run time keeps
// the operating system's own code beside its errno.
int LastIoError() {
#ifdef _WIN32
  return int(_doserrno);
#else
  return errno;
#endif
}

// The message names the file: it is shown to the user, who must learn which file
// could not be written.
[[noreturn]] void RaiseInOutError(int Code, const std::string& Path) {
  if (Code == 0) Code = EIO;
  throw EInOutError("入出力エラー " + std::to_string(Code) + ": " + Path, Code);
}

}  // namespace

TGXLogState& GXLogState() {
  static TGXLogState state;
  return state;
}

void SetGXHaltHandler(TGXHaltHandler Handler) { gHaltHandler = Handler ? Handler : DefaultHalt; }

void SetGXErrorReporter(TGXErrorReporter Reporter) {
  gErrorReporter = Reporter ? Reporter : ReportToStandardError;
}

void EndWithError(std::exception_ptr Error) noexcept {
  // The reporter's own failure must not turn the end into an abort.
  try {
    gErrorReporter(Error);
  } catch (...) {
  }
  std::fflush(stderr);
  DefaultHalt();
}

std::string DebugLogPath() { return ProgramFolder() + kLogFileName; }

void WriteDebugLog(const std::string& Message) {
  TGXLogState& state = GXLogState();
  if (!state.DebugMessage) return;
  // The first line of a run replaces the log of an earlier run.
  const std::string path = DebugLogPath();
  std::FILE* file = std::fopen(path.c_str(), state.LineCount == 0 ? "wb" : "ab");
  if (!file) RaiseInOutError(LastIoError(), path);
  // Counted only once the file is open, so a failed creation is tried again next line.
  ++state.LineCount;

  char number[24];
  std::snprintf(number, sizeof number, "#%.5d | ", int(state.LineCount));
  std::string line = number;
  if (state.NestLevel > 0) line.append(size_t(state.NestLevel) * 2, ' ');
  line += Message;
  line += "\r\n";

  bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  int code = LastIoError();
  if (std::fclose(file) != 0 && written) {
    written = false;
    code = LastIoError();
  }
  if (!written) RaiseInOutError(code, path);
}

void WriteDetailedLog(const std::string& Message) {
  if (GXLogState().DetailedLog) WriteDebugLog(Message);
}

TGXResult CheckError(TGXResult Code, const std::string& Message) {
  if (Code == 0) return 0;
  WriteDebugLog(Message + "(Error Code = " + D3DErrorName(Code) + ")");
  if (GXLogState().HaltOnError) gHaltHandler();
  return Code;
}
