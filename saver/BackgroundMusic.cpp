#include "saver/BackgroundMusic.h"

#include <cstring>

#include "rtl/FileExists.h"
#include "rtl/LeadByte.h"
#include "rtl/ProgramFolder.h"
#include "saver/Clock.h"
#include "saver/FolderLister.h"

namespace {
constexpr int32_t MusicCheckInterval = 1000;
constexpr uint32_t StatusReplySize = 16;
constexpr char PlayCommand[] = "play FILE";
constexpr char PlayingMode[] = "playing";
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

// The extension from the last '.' of the name, as the run time gives it.
std::string ExtensionOf(const std::string& Name) {
  size_t Dot = Name.rfind('.');
  return Dot == std::string::npos ? std::string() : Name.substr(Dot);
}
}  // namespace

void TBackgroundMusic::MusicClock() {
  if (!BgmOn) return;
  if (!ClockDue(FHost.TimeGetTime(), BgmCheckTime, MusicCheckInterval)) return;
  if (!BgmStarted)
    FirstCheck();
  else
    LaterCheck();
  BgmCheckTime = FHost.TimeGetTime();
}

void TBackgroundMusic::FirstCheck() {
  if (!BgmFolder.empty()) {
    if (!FolderExists(BgmFolder)) {
      BgmOn = false;
    } else {
      MidiList.clear();
      FHost.ProcessMessages();
      CollectMidiFiles(BgmFolder);
      // A saver closing during the scan starts no tune.
      if (MidiList.empty() || FHost.Closing()) {
        BgmOn = false;
      } else {
        MidiFiles = MidiList;
        MidiCount = int32_t(MidiFiles.size());
        BgmFile = MidiFiles[size_t(FHost.Random(MidiCount))];
        BgmShuffle = MidiCount >= 2;
      }
      MidiList.clear();
      MidiList.shrink_to_fit();
    }
  } else if (!FileExists(BgmFile)) {
    BgmOn = false;
  }
  if (BgmOn) {
    FHost.ProcessMessages();
    StartTune();
  }
  BgmStarted = true;
}

void TBackgroundMusic::LaterCheck() {
  char Reply[StatusReplySize] = {};
  if (FMci.SendString("status FILE mode", Reply, StatusReplySize) != 0) return;
  FHost.ProcessMessages();
  std::string Mode(Reply, strnlen(Reply, StatusReplySize));
  if (Mode.compare(0, 7, PlayingMode) == 0) return;
  if (!BgmShuffle) {
    FMci.SendString("seek FILE to 0", nullptr, 0);
    FMci.SendString("play File", nullptr, 0);
    return;
  }
  std::string Next;
  do {
    Next = MidiFiles[size_t(FHost.Random(MidiCount))];
  } while (Next == BgmFile);
  PlayMidi(Next);
}

void TBackgroundMusic::CollectMidiFiles(std::string Folder) {
  FHost.ProcessMessages();
  // The user is waiting for the saver to end: the rest of the tree does not matter.
  if (FHost.Closing()) return;
  if (!EndsWithDelimiter(Folder)) Folder += PathDelimiter();
  std::vector<TFolderEntry> Entries;
  if (!ListFolder(Folder, Entries)) return;
  for (const TFolderEntry& Entry : Entries) {
    if (FHost.Closing()) return;
    if (Entry.IsFolder) {
      // A link may lead back up the tree; following it could never end.
      if (Entry.Name != "." && Entry.Name != ".." && !Entry.IsLink) CollectMidiFiles(Folder + Entry.Name);
    } else if (ExtensionOf(Entry.Name) == MidiExtension) {
      MidiList.push_back(Folder + Entry.Name);
    }
  }
}

void TBackgroundMusic::PlayMidi(const std::string& FileName) {
  FHost.ProcessMessages();
  FMci.Execute("Stop FILE");
  FMci.SendString("close FILE", nullptr, 0);
  BgmFile = FileName;
  StartTune();
}

void TBackgroundMusic::StartTune() {
  FHost.SetMusicLabel(BgmFile);
  FMci.SendString("open \"" + BgmFile + "\" alias FILE", nullptr, 0);
  FMci.SendString(PlayCommand, nullptr, 0);
}
