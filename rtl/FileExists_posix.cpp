/*
 * Existence tests through stat. Any stat failure, whatever its cause, means neither a file nor a
 * folder.
 */
#include <sys/stat.h>

#include "rtl/FileExists.h"

bool FileExists(const std::string& FileName) {
  struct stat st;
  return ::stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& Folder) {
  struct stat st;
  return ::stat(Folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
