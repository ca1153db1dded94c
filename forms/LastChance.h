// The outermost guard of a program's start-up: an exception that leaves Body is
// shown in the error box "アプリケーション エラー" (its class and its message)
// and the program's exit code becomes 1.
#pragma once
#include <exception>
#include <functional>

int RunWithLastChance(const std::function<void()>& Body);
// The same box for an error that cannot travel out to the guard (one met in a
// destructor); the caller ends the program.
void ShowLastChance(std::exception_ptr Error) noexcept;
