// Whether a path names an existing file, or an existing folder. Paths are in
// the system's 8-bit code page.
#pragma once
#include <string>

// A folder does not count.
bool FileExists(const std::string& FileName);
bool FolderExists(const std::string& Folder);
