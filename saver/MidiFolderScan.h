// The one walk of a folder tree for tunes, shared by the saver's music and the
// settings dialog's check of a chosen folder: every file whose extension is
// exactly ".mid", depth first, in the order the file system lists the entries.
// It sits on the folder listing and knows nothing of either caller.
#pragma once
#include <string>

// What a walk reports to its caller, and how the caller ends it early.
class TMidiScanVisitor {
public:
  virtual ~TMidiScanVisitor() = default;
  // Before each folder is listed.
  virtual void EnterFolder() {}
  // Asked before each folder and each entry: true ends the whole walk.
  virtual bool Stopped() { return false; }
  // Folder (with its delimiter) followed by the tune's name.
  virtual void FoundTune(const std::string& Path) = 0;
};

// A folder link is never followed, since it may lead back up the tree; and on a
// file system whose links the listing cannot tell apart these bounds still end
// the walk, so a huge drive or a cycle cannot hold the caller for long.
struct TMidiScanLimits {
  int Depth = 32;         // folders below the first one
  int Entries = 200000;   // entries looked at in all
};

// Walks Folder (with or without its trailing delimiter); a folder that cannot
// be listed contributes nothing.
void ScanMidiFiles(const std::string& Folder, TMidiScanVisitor& Visitor, TMidiScanLimits Limits = {});
