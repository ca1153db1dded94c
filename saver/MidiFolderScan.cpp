#include "saver/MidiFolderScan.h"

#include <vector>

#include "rtl/LeadByte.h"
#include "rtl/ProgramFolder.h"
#include "saver/FolderLister.h"

namespace {
constexpr char MidiExtension[] = ".mid";

// Whether Text ends in a path delimiter that is a character of its own, not the
// second byte of a double-byte one.
bool EndsWithDelimiter(const std::string& Text) {
  bool Last = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (IsLeadByte932(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size()) {
      ++i;
      Last = false;
    } else {
      Last = Text[i] == PathDelimiter();
    }
  }
  return Last;
}

// The extension from the last '.' of the name, as the run time gives it (a '.'
// is never the second byte of a double-byte character).
std::string ExtensionOf(const std::string& Name) {
  size_t Dot = Name.rfind('.');
  return Dot == std::string::npos ? std::string() : Name.substr(Dot);
}

class TMidiScan {
public:
  TMidiScan(TMidiScanVisitor& Visitor, TMidiScanLimits Limits) : FVisitor(Visitor), FLimits(Limits) {}

  void Walk(std::string Folder, int Depth) {
    FVisitor.EnterFolder();
    if (FVisitor.Stopped()) return;
    if (!EndsWithDelimiter(Folder)) Folder += PathDelimiter();
    std::vector<TFolderEntry> Entries;
    if (!ListFolder(Folder, Entries)) return;
    for (const TFolderEntry& Entry : Entries) {
      if (FVisitor.Stopped() || FLimits.Entries-- <= 0) return;
      if (Entry.IsFolder) {
        if (Entry.Name != "." && Entry.Name != ".." && !Entry.IsLink && Depth < FLimits.Depth)
          Walk(Folder + Entry.Name, Depth + 1);
      } else if (ExtensionOf(Entry.Name) == MidiExtension) {
        FVisitor.FoundTune(Folder + Entry.Name);
      }
    }
  }

private:
  TMidiScanVisitor& FVisitor;
  TMidiScanLimits FLimits;  // Entries counts down over the whole walk
};
}  // namespace

void ScanMidiFiles(const std::string& Folder, TMidiScanVisitor& Visitor, TMidiScanLimits Limits) {
  TMidiScan(Visitor, Limits).Walk(Folder, 0);
}
