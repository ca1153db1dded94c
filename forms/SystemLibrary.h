// Functions of the system's common-dialog, shell, OLE and common-control
// libraries, bound on first use instead of imported. Only the settings dialogs
// need them; imported, these libraries would be loaded, with all they pull in,
// at every start of the program, the saver's own start included.
#pragma once
#include <windows.h>

// Name in Library, or null when either cannot be found.
template <typename TFunction>
TFunction SystemFunction(const char* Library, const char* Name) {
  HMODULE Module = LoadLibraryA(Library);
  if (!Module) return nullptr;
  // Through the generic function type, which any function pointer may be cast to.
  return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(GetProcAddress(Module, Name)));
}

// The function of that name in Library, with its declared type, bound once.
#define PX_SYSTEM_FUNCTION(Library, Function) \
  SystemFunction<decltype(&Function)>(Library, #Function)
