// The folder of the running program file, with its trailing path delimiter.
#pragma once
#include <string>

std::string ProgramFolder();
// The path delimiter of the platform the program runs on.
char PathDelimiter();
