// printf-style formatting into a std::string, for the engine's log lines.
#pragma once
#include <string>

std::string GXFormat(const char* Format, ...) __attribute__((format(printf, 1, 2)));
