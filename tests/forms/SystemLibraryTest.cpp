// Functions of the system libraries bound on first use: a known one is found
// with its declared type and works; a wrong name or library gives null, which
// the callers take as the call failing.
#include "forms/SystemLibrary.h"

#include <shellapi.h>

#include <gtest/gtest.h>

namespace {

TEST(SystemLibrary, BindsByNameAndGivesNullForWhatIsNotThere) {
  const auto Execute = PX_SYSTEM_FUNCTION("shell32.dll", ShellExecuteA);
  ASSERT_NE(Execute, nullptr);
  // A document that does not exist: the shell's own error, through the bound function.
  const auto Result = reinterpret_cast<INT_PTR>(
      Execute(nullptr, nullptr, "Z:\\no such folder\\no such file.txt", nullptr, nullptr, SW_HIDE));
  EXPECT_LE(Result, 32);
  EXPECT_EQ(SystemFunction<decltype(&ShellExecuteA)>("shell32.dll", "NoSuchFunction"), nullptr);
  EXPECT_EQ(SystemFunction<decltype(&ShellExecuteA)>("no-such-library.dll", "ShellExecuteA"), nullptr);
}

}  // namespace
