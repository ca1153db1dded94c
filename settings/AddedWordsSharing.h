// Sharing the added idioms with the two sibling savers that may stand beside
// this program: who they are, whether one is present, and the copy written for
// it. A copy replaces the sibling's file in one step, so that program never
// finds its file cut short.
#pragma once
#include <cstdint>
#include <string>

struct TSiblingSaver {
  const char* ProgramFile;  // beside this program
  const char* DataFolder;   // beside this program
  const char* CopyName;     // below ExeDir, the file the copy replaces
  bool DropHeader;          // the sibling's file has no header lines
  const char* Question;     // the confirmation, two lines split by CR
};

constexpr int SiblingCount = 2;
extern const TSiblingSaver SiblingSavers[SiblingCount];

// Both the sibling's program file and its data folder exist beside ExeDir.
bool SiblingPresent(const std::string& ExeDir, const TSiblingSaver& Sibling);

// The added-idioms file's text as the sibling gets it: every line (without the
// 15 header lines when asked), each ended by CR LF, the bytes unchanged.
std::string SiblingCopyText(const std::string& AddedText, bool DropHeader);

// Writes Text into a file beside FileName and then puts it in FileName's place
// in one step. Raises EWriteError, leaving FileName as it was, on any failure.
void ReplaceFileContents(const std::string& FileName, const std::string& Text);

// The last-write time of a file as its directory entry reports it: local DOS
// date (high half) and time (low half), 2-second steps. False when not found.
bool FileAge(const std::string& FileName, uint32_t& Age);
