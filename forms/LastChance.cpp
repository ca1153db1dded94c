/*
 * Catches any exception that leaves a program's body and shows its demangled class name and
 * message in a task-modal error box, returning exit code 1.
 */
#include "forms/LastChance.h"

#include <windows.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace {
const char* const kLastChanceTitle = "アプリケーション エラー";

std::string ClassName(const std::type_info& Type) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory or null; std::free releases it, and when demangling
  // fails the raw name is shown.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : Type.name();
}

void ShowLastChanceBox(const std::string& Text) {
  MessageBoxA(nullptr, Text.c_str(), kLastChanceTitle, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}
}  // namespace

void ShowLastChance(std::exception_ptr Error) noexcept {
  try {
    try {
      std::rethrow_exception(Error);
    } catch (const std::exception& e) {
      ShowLastChanceBox(ClassName(typeid(e)) + ": " + e.what());
    } catch (...) {
      // An exception not derived from std::exception carries no text, so only a question mark is
      // shown.
      ShowLastChanceBox("?");
    }
  } catch (...) {
    // No memory left even for the text: nothing more can be shown.
  }
}

int RunWithLastChance(const std::function<void()>& Body) {
  try {
    Body();
    return 0;
  } catch (...) {
    ShowLastChance(std::current_exception());
  }
  return 1;
}
