/*
 * Existence tests through GetFileAttributesA. Any failure to read the attributes counts as absent,
 * and the directory bit alone tells a folder from a file.
 */
#include <windows.h>

#include "rtl/FileExists.h"

bool FileExists(const std::string& FileName) {
  DWORD attributes = GetFileAttributesA(FileName.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& Folder) {
  DWORD attributes = GetFileAttributesA(Folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
