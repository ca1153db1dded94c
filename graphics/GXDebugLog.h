// The engine's single error check and its debug log "GXQuoxa_DebugLog.txt" beside
// the program, with the engine-wide switches and the log's nesting level.
// Portable: result codes are plain numbers and the log is a text file.
#pragma once
#include <exception>
#include <string>

#include "graphics/GXTypes.h"

// Code 0 returns 0 and logs nothing. Otherwise logs Message followed by
// "(Error Code = <name>)" and, with the halt switch set, ends the process at once.
// Returns Code. The log's own input/output error (EInOutError) leaves it.
TGXResult CheckError(TGXResult Code, const std::string& Message);
// One numbered, indented line, when the log switch is set. Raises EInOutError.
void WriteDebugLog(const std::string& Message);
// WriteDebugLog when the detailed switch is set.
void WriteDetailedLog(const std::string& Message);
// Where the log lies: the program's folder followed by the log's file name.
std::string DebugLogPath();

// The engine-wide switches (all true until first set) and the nesting level.
struct TGXLogState {
  bool HaltOnError = true;
  bool DebugMessage = true;
  bool DetailedLog = true;
  int32_t NestLevel = 0;
  int32_t LineCount = 0;
};
TGXLogState& GXLogState();

// How CheckError ends the program. The default ends the process without running
// static destructors (it may be called from inside one).
using TGXHaltHandler = void (*)();
void SetGXHaltHandler(TGXHaltHandler Handler);

// Where no exception may leave (a destructor), an error of the log, or any other,
// ends the process as one that reaches the program's outermost guard does: it
// is handed to the error reporter and the exit status is 1, never an abort.
// The default reporter writes the error's message to the standard error.
using TGXErrorReporter = void (*)(std::exception_ptr Error);
void SetGXErrorReporter(TGXErrorReporter Reporter);
[[noreturn]] void EndWithError(std::exception_ptr Error) noexcept;
template <class F>
void RunWithoutEscape(F&& Body) noexcept {
  try {
    Body();
  } catch (...) {
    EndWithError(std::current_exception());
  }
}
