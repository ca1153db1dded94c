/*
 * Decides which sibling savers are present and builds the text copied to each. The text is written
 * through a temporary file that is then moved over the target, and FileAge reads a file's write
 * time.
 */
#include "settings/AddedWordsSharing.h"

#include <windows.h>

#include "rtl/Exception.h"
#include "rtl/FileExists.h"
#include "rtl/FileStream.h"
#include "rtl/FindHandle.h"
#include "saver/AddedWords.h"

const TSiblingSaver SiblingSavers[SiblingCount] = {
    {"むるかんぽセーバー.scr", "MurukanbelData", "MurukanbelData\\jukugo.txt", true,
     "「むるかんぽセーバー」へも四文字言葉を追加しますか？\r「むるかんぽセーバー」へ以前に追加された言葉は破棄されます。"},
    {"てぃるなセーバー.scr", "TirunaxScrData", "TirunaxScrData\\追加問題.txt", false,
     "「てぃるなセーバー」へも四文字言葉を追加しますか？\r「てぃるなセーバー」へ以前に追加された言葉は破棄されます。"},
};

namespace {
// The number of lines at the start of the added-idioms file that a sibling with DropHeader set
// does not get.
constexpr size_t HeaderLines = 15;
constexpr char TemporarySuffix[] = ".new";
}  // namespace

bool SiblingPresent(const std::string& ExeDir, const TSiblingSaver& Sibling) {
  return FileExists(ExeDir + Sibling.ProgramFile) && FolderExists(ExeDir + Sibling.DataFolder);
}

std::string SiblingCopyText(const std::string& AddedText, bool DropHeader) {
  const std::vector<std::string> lines = SplitAddedLines(AddedText);
  std::string text;
  for (size_t i = DropHeader ? HeaderLines : 0; i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

void ReplaceFileContents(const std::string& FileName, const std::string& Text) {
  const std::string temporary = FileName + TemporarySuffix;
  try {
    // The stream lives only inside this block, so it is closed before the file is moved; empty
    // text leaves an empty file.
    TFileStream file(temporary, fmCreate);
    if (!Text.empty()) file.WriteBuffer(Text.data(), int32_t(Text.size()));
  } catch (const EStreamError& e) {
    DeleteFileA(temporary.c_str());
    throw EWriteError(e.Message);
  }
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
  if (!MoveFileExA(temporary.c_str(), FileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temporary.c_str());
    throw EWriteError(FileName + " を置き換えられません。");
  }
}

bool FileAge(const std::string& FileName, uint32_t& Age) {
  WIN32_FIND_DATAA found;
  if (!TFindHandle(FindFirstFileA(FileName.c_str(), &found)).Valid()) return false;
  FILETIME local;
  WORD date = 0, time = 0;
  FileTimeToLocalFileTime(&found.ftLastWriteTime, &local);
  FileTimeToDosDateTime(&local, &date, &time);
  // Example: date 0x5A21 and time 0x6000 pack into 0x5A216000.
  Age = uint32_t(date) << 16 | time;
  return true;
}
