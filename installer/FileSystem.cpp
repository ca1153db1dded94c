/*
 * Path helpers for the installer, built on GetFileAttributesA and CreateDirectoryA. Every search
 * for a delimiter goes through LastDelimiter, which walks the path with CharNextExA so that a
 * trail byte equal to '\' is never taken for a delimiter. ExtractFileDir and
 * IncludeTrailingPathDelimiter build on that search, and ForceDirectories climbs to the parents
 * with ExtractFileDir before it creates each level.
 */
#include "installer/FileSystem.h"

#include <windows.h>

namespace {
// Index of the last '\' or ':' that is a character of its own, or npos.
size_t LastDelimiter(const std::string& Path) {
  size_t last = std::string::npos;
  for (const char* p = Path.c_str(); *p; p = CharNextExA(CP_ACP, p, 0))
    if (*p == '\\' || *p == ':') last = static_cast<size_t>(p - Path.c_str());
  return last;
}

bool EndsWithDelimiter(const std::string& Path) {
  // True only for a final '\'. A path that ends in ':', such as "C:", does not count.
  const size_t last = LastDelimiter(Path);
  return last != std::string::npos && last + 1 == Path.size() && Path[last] == '\\';
}
}  // namespace

bool FileExists(const std::string& Path) {
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& Path) {
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ForceDirectories(const std::string& Path) {
  std::string folder = Path;
  // The trailing '\' is dropped so that ExtractFileDir gives the parent: "C:\a\" would give "C:\a"
  // again.
  if (EndsWithDelimiter(folder)) folder.pop_back();
  if (folder.empty()) return false;
  if (DirectoryExists(folder)) return true;
  const std::string parent = ExtractFileDir(folder);
  // The recursion stops when the parent equals the folder. For example, "C:" is its own
  // ExtractFileDir.
  if (!parent.empty() && parent != folder && !ForceDirectories(parent)) return false;
  // A folder that already exists when the create fails still counts as success.
  return CreateDirectoryA(folder.c_str(), nullptr) || DirectoryExists(folder);
}

std::string ExtractFileDir(const std::string& Path) {
  const size_t last = LastDelimiter(Path);
  if (last == std::string::npos) return "";
  // "C:\x" gives "C:\", "C:x" gives "C:".
  if (last > 0 && Path[last] == '\\' && Path[last - 1] != ':') return Path.substr(0, last);
  return Path.substr(0, last + 1);
}

std::string IncludeTrailingPathDelimiter(const std::string& Path) {
  return EndsWithDelimiter(Path) ? Path : Path + "\\";
}

bool WindowsFolder(std::string& Folder) {
  char buffer[MAX_PATH + 1] = {0};
  const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
  // 0 is a failure; a length beyond the buffer means the path did not fit.
  if (length == 0 || length >= sizeof buffer) return false;
  Folder.assign(buffer, length);
  return DirectoryExists(Folder);
}
