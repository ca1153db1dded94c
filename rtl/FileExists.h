// Whether a path names an existing file (a folder does not count).
#pragma once
#include <string>

// Path in the system's 8-bit code page.
bool FileExists(const std::string& FileName);
