// The outermost guard of a program's start-up: an exception that leaves Body is
// shown in the error box "アプリケーション エラー" (its class and its message)
// and the program's exit code becomes 1.
#pragma once
#include <functional>

int RunWithLastChance(const std::function<void()>& Body);
