/*
 * Drives the background music from MusicClock, which runs a check at most once per interval while
 * BgmOn holds. The first check picks a tune, from a folder scan or a single file, and opens and
 * plays it under the MCI alias FILE. Later checks ask for that alias's mode and, once it is no
 * longer playing, replay the tune or play another one. Clearing BgmOn stops all further checks.
 */
#include "saver/BackgroundMusic.h"

#include <cstring>

#include "rtl/FileExists.h"
#include "saver/Clock.h"
#include "saver/MidiFolderScan.h"

namespace {
constexpr int32_t MusicCheckInterval = 1000;
constexpr uint32_t StatusReplySize = 16;
constexpr char PlayCommand[] = "play FILE";
constexpr char PlayingMode[] = "playing";

// The scan's report to the music: tunes go into MidiList, and a saver that is
// closing ends the scan, since the user is waiting for it to end.
class TMidiCollector : public TMidiScanVisitor {
public:
  TMidiCollector(TMusicHost& Host, std::vector<std::string>& List) : FHost(Host), FList(List) {}
  void EnterFolder() override { FHost.ProcessMessages(); }
  bool Stopped() override { return FHost.Closing(); }
  void FoundTune(const std::string& Path) override { FList.push_back(Path); }

private:
  TMusicHost& FHost;
  std::vector<std::string>& FList;
};
}  // namespace

void TBackgroundMusic::MusicClock() {
  if (!BgmOn) return;
  if (!ClockDue(FHost.TimeGetTime(), BgmCheckTime, MusicCheckInterval)) return;
  if (!BgmStarted)
    FirstCheck();
  else
    LaterCheck();
  // The time is taken after the check, so the interval counts from the end of a check, folder scan
  // included.
  BgmCheckTime = FHost.TimeGetTime();
}

void TBackgroundMusic::FirstCheck() {
  // A folder, when one is set, takes the place of BgmFile.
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
        // Shuffle needs two tunes, because LaterCheck picks again until the pick differs from the
        // current tune, which a single tune never does.
        BgmShuffle = MidiCount >= 2;
      }
      // MidiList is only the scan's scratch list, so its memory is released here.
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
  // This is set even when the music was turned off. MusicClock then returns early at every later
  // tick.
  BgmStarted = true;
}

void TBackgroundMusic::LaterCheck() {
  char Reply[StatusReplySize] = {};
  // A failed status request leaves the tune alone until the next check.
  if (FMci.SendString("status FILE mode", Reply, StatusReplySize) != 0) return;
  FHost.ProcessMessages();
  std::string Mode(Reply, strnlen(Reply, StatusReplySize));
  // Only the first seven bytes of the reply are compared with "playing".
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

void TBackgroundMusic::CollectMidiFiles(const std::string& Folder) {
  TMidiCollector Collector(FHost, MidiList);
  ScanMidiFiles(Folder, Collector);
}

// The alias FILE is stopped and closed first, so that StartTune can open the next tune under the
// same alias.
void TBackgroundMusic::PlayMidi(const std::string& FileName) {
  FHost.ProcessMessages();
  FMci.Execute("Stop FILE");
  FMci.SendString("close FILE", nullptr, 0);
  BgmFile = FileName;
  StartTune();
}

void TBackgroundMusic::StartTune() {
  FHost.SetMusicLabel(BgmFile);
  // The path is quoted so that the MCI command keeps a path with spaces in it as one argument.
  FMci.SendString("open \"" + BgmFile + "\" alias FILE", nullptr, 0);
  FMci.SendString(PlayCommand, nullptr, 0);
}
