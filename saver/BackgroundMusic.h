// MIDI background music: one tune over and over, or tunes drawn at random from
// every ".mid" file below a folder, polled once a second from the frame loop
// through an MCI device opened under one alias. Results of the commands are not
// looked at, except the status query that tells whether the tune still plays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "saver/MciDevice.h"
#include "saver/MusicHost.h"

class TBackgroundMusic {
public:
  TBackgroundMusic(TMciDevice& Mci, TMusicHost& Host) : FMci(Mci), FHost(Host) {}

  // The music clock: due every 1000 ms from BgmCheckTime, only while BgmOn.
  void MusicClock();
  // Appends every ".mid" file of Folder and of the folders below it to MidiList;
  // the application processes its messages once per folder, and a closing saver
  // ends the scan.
  void CollectMidiFiles(const std::string& Folder);
  // Stops and closes the device, then opens FileName and plays it.
  void PlayMidi(const std::string& FileName);

  bool BgmOn = false;
  std::string BgmFile;
  std::string BgmFolder;
  bool BgmStarted = false;
  bool BgmShuffle = false;
  uint32_t BgmCheckTime = 0;
  std::vector<std::string> MidiFiles;
  int32_t MidiCount = 0;
  // Filled only while the folder is scanned.
  std::vector<std::string> MidiList;

private:
  void FirstCheck();
  void LaterCheck();
  // Label, open, play.
  void StartTune();

  TMciDevice& FMci;
  TMusicHost& FHost;
};
