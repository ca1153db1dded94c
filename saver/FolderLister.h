// Folder listing for the tune scan: every entry of one folder in the order the
// file system gives them, hidden and system entries included, with whether it is
// a folder and whether it is a link (a reparse point), which the scan must not
// follow or it could circle forever.
#pragma once
#include <string>
#include <vector>

struct TFolderEntry {
  std::string Name;
  bool IsFolder = false;
  bool IsLink = false;
};

// Folder ends with a path delimiter. False when it cannot be searched.
bool ListFolder(const std::string& Folder, std::vector<TFolderEntry>& Entries);
