// The installer's file and folder helpers over the ANSI Win32 calls. Paths are
// code page 932, so every scan for a path delimiter steps over double-byte
// characters, whose second byte may be '\'.
#pragma once
#include <string>

bool FileExists(const std::string& Path);
bool DirectoryExists(const std::string& Path);
// Creates the folder and every missing parent; true when the folder exists after.
bool ForceDirectories(const std::string& Path);
// The path up to its last delimiter, without it (a drive root keeps it).
std::string ExtractFileDir(const std::string& Path);
std::string IncludeTrailingPathDelimiter(const std::string& Path);
// The Windows folder, or false when the system gives none that exists.
bool WindowsFolder(std::string& Folder);
