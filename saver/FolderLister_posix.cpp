/*
 * Lists a folder with readdir, "." and ".." included. lstat tells a symbolic link, and stat tells
 * whether the link's target is a folder. An entry whose lstat fails is kept with both flags false.
 */
#include <dirent.h>
#include <sys/stat.h>

#include "saver/FolderLister.h"

bool ListFolder(const std::string& Folder, std::vector<TFolderEntry>& Entries) {
  DIR* Dir = opendir(Folder.c_str());
  if (!Dir) return false;
  while (dirent* E = readdir(Dir)) {
    TFolderEntry Entry;
    Entry.Name = E->d_name;
    struct stat Link {};
    if (lstat((Folder + Entry.Name).c_str(), &Link) == 0) {
      Entry.IsLink = S_ISLNK(Link.st_mode);
      struct stat Target {};
      Entry.IsFolder = S_ISDIR(Link.st_mode) ||
                       (Entry.IsLink && stat((Folder + Entry.Name).c_str(), &Target) == 0 && S_ISDIR(Target.st_mode));
    }
    Entries.push_back(Entry);
  }
  closedir(Dir);
  return true;
}
